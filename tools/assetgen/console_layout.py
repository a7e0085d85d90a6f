"""Where everything sits on the console model, shared by the meshes and the faceplate texture.

Model units; the face lies in the XZ plane looking towards +y, x to the right, z upwards.
"""
FACE_HALF_W = 3.2                       # the printed face (FACEPLATE.BMP spans exactly this)
FACE_HALF_H = FACE_HALF_W * 386 / 640   # keeps the 640 x 386 picture undistorted
FACE_CORNER = 0.35                      # corner radius of the printed face
EDGE = 0.1                              # roundness of the body's front and back edges
FRONT_Y = 0.25                          # the face
BACK_Y = -0.25

LCD_X0, LCD_X1 = -1.6, 1.6              # the LCD window; it shows 314 x 198 texels
LCD_Z1 = 1.27
LCD_Z0 = LCD_Z1 - (LCD_X1 - LCD_X0) * 198 / 314
LCD_DEPTH = 0.04                        # the glass sits this far behind the face
LCD_UV = (0.0, 0.0, 314 / 512, 198 / 512)

HOLE_DEPTH = 0.2
WOLF_BUTTON_R, WOLF_HOLE_R = 0.3, 0.34
SMALL_BUTTON_R, SMALL_HOLE_R = 0.1, 0.125
BUTTON_TOP = 0.04                       # top of a button above the face, before the game's own lift
BUTTON_BOTTOM = 0.16                    # how far a button reaches into its hole

# file, label, centre (x, z), button radius, hole radius
BUTTONS = [
    ("x07.dat", "lower left", (-2.42, -1.0), WOLF_BUTTON_R, WOLF_HOLE_R),
    ("x08.dat", "lower right", (2.42, -1.0), WOLF_BUTTON_R, WOLF_HOLE_R),
    ("x09.dat", "upper left", (-2.42, 0.45), WOLF_BUTTON_R, WOLF_HOLE_R),
    ("x10.dat", "upper right", (2.42, 0.45), WOLF_BUTTON_R, WOLF_HOLE_R),
    ("x01.dat", "Game A", (2.05, 1.5), SMALL_BUTTON_R, SMALL_HOLE_R),
    ("x02.dat", "Game B", (2.5, 1.5), SMALL_BUTTON_R, SMALL_HOLE_R),
    ("x03.dat", "Time", (2.95, 1.5), SMALL_BUTTON_R, SMALL_HOLE_R),
]

FACEPLATE_W, FACEPLATE_H = 640, 386


def face_to_texel(x, z):
    """Faceplate picture coordinates of a point on the face."""
    return ((x + FACE_HALF_W) / (2 * FACE_HALF_W) * FACEPLATE_W, (FACE_HALF_H - z) / (2 * FACE_HALF_H) * FACEPLATE_H)


def face_uv(x, z):
    u, v = face_to_texel(x, z)
    return u / FACEPLATE_W, v / FACEPLATE_H
