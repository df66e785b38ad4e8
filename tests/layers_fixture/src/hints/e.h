// Hints describe the view; the panel beside them is out of sight.
#include "view/b.h"

#include "panel/f.h"  // planted
