// The part designer's logic in one include: the construction lists and
// their operations, free of the toolkit.
#pragma once
#include "cadbuttons.h"
#include "cadcorner.h"
#include "cadintersect.h"
#include "cadlists.h"
#include "cadparts.h"
#include "cadprogram.h"
#include "cadtext.h"
#include "pointdata.h"
