// A walk builds on the toolkit only.
#include "toolkit/c.h"
// #include "view/b.h" in a comment is not an include.

#include "view/b.h"  // planted
