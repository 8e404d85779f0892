#include "tests/support/TestScene.h"
