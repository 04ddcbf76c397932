// Redrawing every view of a board after an options change.
#pragma once

class Design;

void RedrawDesignViews(Design* design);
