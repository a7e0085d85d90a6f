// How much larger than at 96 dots per inch a dialog is drawn on a display of the given density.
#pragma once

// Quarter steps from 1 (ordinary displays and unknown densities, 0 or less) to 4.
float DialogScaleForDpi(float dotsPerInch);
