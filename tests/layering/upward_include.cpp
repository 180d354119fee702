// Compiled as a source of one layer that includes a header of a layer above it: the include must not be found.
#include UPWARD_HEADER
