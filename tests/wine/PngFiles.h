// PNG files the Wine tests make for themselves: skin images for the image
// loader to read, and screen captures to look at.
#pragma once

#include <string>

// Writes rows of `channels` bytes a pixel (3: RGB, 4: straight RGBA), top
// row first, tightly packed. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, int channels, const unsigned char* pixels);
