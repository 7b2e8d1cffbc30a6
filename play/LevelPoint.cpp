/*
 * Switches between two objects, hiding both first so that one at most shows; unset references are
 * skipped.
 */
#include "play/LevelPoint.h"

void LevelPoint::Hide() {
    if (gaEmpty) gaEmpty->SetActive(false);
    if (gaSolid) gaSolid->SetActive(false);
}

void LevelPoint::ShowSolid() {
    Hide();
    if (gaSolid) gaSolid->SetActive(true);
}

void LevelPoint::ShowEmpty() {
    Hide();
    if (gaEmpty) gaEmpty->SetActive(true);
}
