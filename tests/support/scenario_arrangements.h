#pragma once

namespace saver::fixture {

// Places for the creatures after initWorld, and changes between frames, that the frame
// scenarios use: ties, stacks, grids and creatures far outside or beyond any number.
void stackAll();
void stackInPairs();
void arrangeGrid();
void arrangeCross();
void placeOneAtNaN();
void placeThreeFarAway();
void placeOnCellEdges();
void stackInFives();
void scatterFarOutside();
void placeOneAtInfinity();

void varyTheParameters(int frame);
void resizeNowAndThen(int frame);

}  // namespace saver::fixture
