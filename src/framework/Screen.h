// The size of the primary screen in pixels, where forms centre themselves.
#pragma once

int ScreenWidth();
int ScreenHeight();
