#include "nestmodel.h"

WWpart wpart;
WWdrw wdrw, bestwdrw;
