// The dialog's scale from the display's density: quarter steps keep the built-in font's pixels even, and a
// display a little below 96 dots per inch still gets the dialog at its designed size.
#include "platform/win32/imgui/dialog_scale.h"

#include <algorithm>
#include <cmath>

float DialogScaleForDpi(float dotsPerInch)
{
    if (!(dotsPerInch > 0.0f))
        return 1.0f;
    const float quarters = std::round(dotsPerInch / 96.0f * 4.0f) / 4.0f;
    return std::clamp(quarters, 1.0f, 4.0f);
}
