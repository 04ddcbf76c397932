// The cursor of the design views: the design's cursor shape and position, the application
// cursor that the current view draws itself on the grid point nearest the mouse (saving the
// screen under it), the cross-hair lines of the large cross shapes, moving the mouse to a
// design point, the nested wait cursor, and the chosen style in the settings file. Every
// operation works on the current view, port and design.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

class AView;
class IniFile;

// Cursor shapes 0 to 14.
inline constexpr int32_t kCursorShapeArrow = 0;
inline constexpr int32_t kCursorShapeCross = 1;
inline constexpr int32_t kCursorShapeSize = 2;
inline constexpr int32_t kCursorShapeIBeam = 3;
inline constexpr int32_t kCursorShapeUpArrow = 4;
inline constexpr int32_t kCursorShapeWait = 5;
inline constexpr int32_t kCursorShapeSmallCross = 6;
inline constexpr int32_t kCursorShapeLargeCross = 7;
inline constexpr int32_t kCursorShapeZoom = 8;
inline constexpr int32_t kCursorShapeMorePoints = 9;
inline constexpr int32_t kCursorShapeMorePointsSmall = 10;
inline constexpr int32_t kCursorShapeMorePointsLarge = 11;
inline constexpr int32_t kCursorShapeDiagonalCross = 12;
inline constexpr int32_t kCursorShapeDiagonalArrow = 13;
inline constexpr int32_t kCursorShapeNone = 14;
inline constexpr int32_t kCursorShapeCount = 15;

// The design's shape; 0 without a current design.
int32_t GetCursorShape();
// Gives the current design the shape (and the view its pointer); the previous shape.
int32_t SetCursorShape(int32_t shape, AView* view);
// 0, 6, 7, 12 and back to 0 (0, 6, 7 in the schematic viewer); other shapes stay.
void CycleCursorShapeOfDesign();
// The shape a view that opens takes from its design's: the first of each pair (a pick
// variant, the diagonal arrow), and the arrow for the passing shape of a tool at work (a size,
// a wait, a zoom pick, a band). The diagonal shapes where the viewer has none, and a value that
// is no shape, are internal errors and give the arrow.
int32_t OpeningViewCursorShape(int32_t shape, bool diagonals);
// Switches a main shape to its pick variant, or back.
void SelectCursorVariant(bool variant);
AppPoint GetCursorWorldPos();

// A mouse move of the current view: keeps the design's cursor position on the grid, hands
// the move to the tool and draws the cursor.
void MoveAppCursor(int32_t deviceX, int32_t deviceY, const AppPoint& world, bool leftButton);
// Moves the mouse and the drawn cursor to the design point; PlaceCursorAt snaps it first.
void WarpCursorTo(const AppPoint& world);
void PlaceCursorAt(const AppPoint& world);

void ShowAppCursor();
void HideAppCursor();
// The drawn cursor and the cross-hair lines only; whether the image was drawn before.
bool SetAppCursorShown(bool show);
// Switches the current view's application cursor; the previous state.
bool EnableAppCursor(bool on);
// Through a wait, the state that comes back after it.
bool IsAppCursorVisible();

void BeginWaitCursor();
void EndWaitCursor();

void SaveCursorStyle(IniFile* settings);
void LoadCursorStyle(IniFile* settings);

// Draws (show) or takes away the image at the world point, or with none where the cursor is.
void DrawAppCursor(bool show, const AppPoint* world);
void DrawCrossHairLines(AView* view, int32_t x, int32_t y, bool on);

// The schematic viewer's cycle and images (no diagonal cross).
void SetSchematicCursorRules(bool on);
bool UsesSchematicCursorRules();
// Back to the state at start-up (tests).
void ResetCursorModule();
