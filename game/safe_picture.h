#pragma once
// The safe door set in its brick wall, drawn at the left of the game screens,
// as rows of code page 437 bytes.
#include <string>
#include <vector>

namespace zarvo {

using PictureRows = std::vector<std::string>;

// The thirteen rows of the main screen, 43 columns.
const PictureRows& ClosedSafePicture();
// The same with "OPEN!" on the door (row 11), for the outcome screens.
const PictureRows& OpenedSafePicture();
// The twelve rows of the attempt screen, bricks shifted around the box text.
const PictureRows& AttemptSafePicture();
// The fourteen rows of the wider picture of the quit screen, 45 columns.
const PictureRows& WideSafePicture();

}  // namespace zarvo
