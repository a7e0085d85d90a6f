// F12: the picture the window shows, kept as a PNG file in the player's pictures folder, else in the data folder
// the game keeps its files in, under a name with the date and time.
#pragma once

#include "platform/d3d8/d3d8.h"

#include <string>

// The player's pictures folder if the desktop names one that exists, else the working (data) folder.
std::string PictureFolder();
// Writes the device's last drawn picture to a new file in folder; its path, or empty when it cannot be written.
std::string SavePresentedPicture(IDirect3DDevice8 *device, const std::string &folder);
// Saves into PictureFolder() and tells the player on standard error where the picture went, or that it did not.
void SaveFramePicture(IDirect3DDevice8 *device);
