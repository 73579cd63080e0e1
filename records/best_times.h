#pragma once
// The best-times list in a message box, with the score melody.
void ShowBestTimes();
