"""Reads places of the test display straight from the X server, through Xlib: a grab of a small region costs
well under a millisecond, where a screenshot by `import` costs a process start and a whole-screen PNG (100 ms
and more on a loaded machine), too slow to watch a run that lasts a fraction of a second."""
import ctypes

_X11 = ctypes.CDLL("libX11.so.6")

_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)
_IS_VIEWABLE = 2


class _Image(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# Xlib's own handler ends the process on an error; asking about a window that has just gone is no error here.
_IGNORE_ERRORS = _ERROR_HANDLER(lambda display, event: 0)

_X11.XOpenDisplay.restype = ctypes.c_void_p
_X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_X11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_X11.XDefaultRootWindow.restype = ctypes.c_ulong
_X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_X11.XGetImage.restype = ctypes.POINTER(_Image)
_X11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
_X11.XDestroyImage.argtypes = [ctypes.POINTER(_Image)]
_X11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_WindowAttributes)]
_X11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_X11.XSetErrorHandler.restype = ctypes.c_void_p


class Screen:
    """A connection to one display, for reading regions of its root window."""

    def __init__(self, display_name):
        _X11.XSetErrorHandler(_IGNORE_ERRORS)
        self.display = _X11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise AssertionError(f"cannot open the display {display_name}")
        self.root = _X11.XDefaultRootWindow(self.display)

    def close(self):
        _X11.XCloseDisplay(self.display)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def grab(self, region):
        """The region (x, y, width, height) of the screen as the server holds it: raw bytes, decoded by rgb()."""
        x, y, width, height = region
        image = _X11.XGetImage(self.display, self.root, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise AssertionError(f"cannot read the screen at {region}")
        try:
            shape = image.contents
            if shape.bits_per_pixel != 32 or shape.byte_order != 0 or shape.red_mask != 0xFF0000:
                raise AssertionError("the screen is not 32-bit little-endian RGB")
            return ctypes.string_at(shape.data, shape.bytes_per_line * height), shape.bytes_per_line, width
        finally:
            _X11.XDestroyImage(image)

    def viewable(self, window):
        """Whether a window is mapped and shown; False once it is gone."""
        attributes = _WindowAttributes()
        found = _X11.XGetWindowAttributes(self.display, int(window), ctypes.byref(attributes))
        return bool(found) and attributes.map_state == _IS_VIEWABLE


def rgb(grabbed):
    """A grab as rows of (r, g, b) bytes, the form `convert ... rgb:-` gives."""
    data, stride, width = grabbed
    out = bytearray()
    for row in range(0, len(data), stride):
        pixels = data[row:row + width * 4]
        for i in range(0, len(pixels), 4):
            out += bytes((pixels[i + 2], pixels[i + 1], pixels[i]))
    return bytes(out)
