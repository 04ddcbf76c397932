// The dimension drawing object: the definition points of a measurement (distances, chains from
// a base point, radii, diameters, angles, centre marks, ordinate values, leaders), its
// presentation settings and the rows of graphics (lines, arcs, arrowheads, texts) that it
// regenerates from them; its record 0x58, its text form, its editing and drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cmn/database/DrawObj.h"

class AppPoly;
class MorvelText;

class Dimension : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 0x58;

    // Dimension kinds.
    static constexpr int32_t kPointToPoint = 0;
    static constexpr int32_t kBaseline = 1;
    static constexpr int32_t kLeader = 2;
    static constexpr int32_t kCenterMark = 3;
    static constexpr int32_t kRadius = 4;
    static constexpr int32_t kDiameter = 5;
    static constexpr int32_t kAngular = 6;
    static constexpr int32_t kDatum = 7;
    static constexpr int32_t kLastKind = 7;

    // Orientations (of the measurement and of the texts).
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;
    static constexpr int32_t kDiagonal = 2;

    // Leader styles.
    static constexpr int32_t kLeaderText = 0;
    static constexpr int32_t kLeaderCircle = 1;
    static constexpr int32_t kLeaderSquare = 2;
    static constexpr int32_t kLeaderTriangle = 3;

    // The leader text is held in a buffer of this size.
    static constexpr int32_t kLeaderTextSize = 500;
    // The builders word values into buffers of this size.
    static constexpr int32_t kValueSize = 64;

    // An ordered list of owned graphics; row r of each row list belongs to measurement row r.
    using Row = std::vector<DrawObj*>;
    using RowList = std::vector<Row>;

    explicit Dimension(int32_t dimensionKind);
    // Deletes every graphic.
    ~Dimension() override;
    Dimension(const Dimension&) = delete;
    Dimension& operator=(const Dimension&) = delete;

    // --- points and associations ---
    // Only while the dimension has no points; the reference point becomes point 0.
    bool SetPoints(const std::vector<AppPoint>& points);
    bool SetPointsFromPolygon(const AppPoly& polygon);
    // The out vector must be as long as the points (an internal failure otherwise).
    bool GetPoints(std::vector<AppPoint>& out) const;
    const std::vector<AppPoint>& GetPointList() const { return points; }
    int32_t PointCount() const { return static_cast<int32_t>(points.size()); }
    // Point i, or null past the end (the builders' bound on every index they take).
    const AppPoint* PointAt(int32_t i) const;
    bool SetPointAt(int32_t i, const AppPoint& p);
    // Copied into empty vectors; an empty argument does nothing.
    void SetOffsets(const std::vector<AppPoint>& offsets);
    void SetReferences(const std::vector<DrawObj*>& objects);
    // Both grow to n entries (no object, offset (0, 0)).
    void ResizeAssociations(int32_t n);
    int32_t ReferenceCount() const { return static_cast<int32_t>(references.size()); }
    DrawObj* GetReferenceAt(int32_t i) const;
    bool SetReferenceAt(int32_t i, DrawObj* object);
    const std::vector<AppPoint>& GetOffsets() const { return referenceOffsets; }

    // --- settings ---
    int32_t GetDimensionKind() const { return dimensionKind; }
    // Outside 100 mil to 2 inches an internal failure, stored all the same.
    void SetLeaderSize(int32_t size);
    // Above 60000 mil an internal failure, stored all the same.
    void SetCenterMarkExtension(int32_t length);
    // Every line and arc takes the width.
    void SetLineWidth(int32_t width);
    // Leaders: the text of the first object of the first non-empty text row (at most 499
    // characters); none when every text row is empty.
    std::optional<std::string> GetLeaderText() const;
    void SetLeaderText(const char* text);

    // --- graphic rows ---
    // Takes the graphic (deleted when it cannot be added): it gets the dimension's layer and
    // its bounds; row equal to the row count opens a row, beyond it is an internal failure.
    bool AddToDimensionLineRow(int32_t row, DrawObj* graphic);
    bool AddToExtensionLineRow(int32_t row, DrawObj* graphic);
    bool AddToTextRow(int32_t row, DrawObj* graphic);
    // Every graphic of the list, in order, into one new row at the end (the list is emptied).
    bool AddDimensionLineRowList(std::vector<DrawObj*>& graphics);
    bool AddExtensionLineRowList(std::vector<DrawObj*>& graphics);
    bool AddTextRowList(std::vector<DrawObj*>& graphics);
    // Deletes the row's dimension and extension line graphics; the rows stay, empty.
    void ClearRowLines(int32_t row);
    // Deletes every graphic and the text rows.
    void ClearGraphics();
    const RowList& DimensionLineRows() const { return dimensionLineRows; }
    const RowList& ExtensionLineRows() const { return extensionLineRows; }
    const RowList& TextRows() const { return textRows; }
    // Union of the text row's boxes; all zero for an empty row or one past the end.
    AppRect GetTextRowBounds(int32_t row);
    // The centre of the row's joint box lands on the point (a datum moves across its
    // orientation only; a triangle leader aims its text, not its enclosure).
    void MoveTextRow(int32_t row, const AppPoint& point);
    // The arrowhead with its tip on the tip, towards the direction point.
    bool AddArrow(int32_t row, const AppPoint& tip, const AppPoint& toward, bool quarterTurn);
    // The stored style while rebuilding, else the design's current one.
    int32_t TextStyleForNewText() const;
    void RecoverTextStyleIndex();
    bool RegenerateKind();
    bool Rebuild();
    bool CreateLeaderText(const char* text);
    bool ReleaseReferences();
    // Into a dimension of kind code 55 or 56; the settings the base class carries.
    virtual bool CopyTo(Dimension& target) const;

    // --- value text ---
    // The value (design units) worded in the display units; false when the formatter cannot
    // write a number. The text is cut to the destination.
    bool FormatValue(double value, char* dst, int32_t size, bool kindSymbols,
                     bool usePrecision) const;
    void ApplyZeroSuppression(char* number) const;
    bool AddToleranceDecoration(int32_t row);

    // --- the builders of each kind's row ---
    bool BuildLinearText(int32_t k);
    bool BuildDatumText(int32_t a);
    bool BuildRadiusText();
    bool BuildDiameterText();
    bool BuildAngularText();
    bool BuildLinearLines(int32_t k, bool inPlace);
    bool BuildDatumLines(int32_t a, bool inPlace);
    bool BuildRadiusLines(bool inPlace);
    bool BuildDiameterLines(bool inPlace);
    bool BuildLeaderLines(bool inPlace);
    bool BuildAngularLines(bool inPlace);
    bool BuildCenterMark(bool inPlace);
    bool BuildLeaderEnclosure();

    // --- text form and point editing ---
    void UpgradePoints();
    void MoveTextLocation(const AppPoint& point, int32_t row);
    bool SetTextStyle(int32_t index);
    bool RegenerateLines();

    // --- handles and the point drag ---
    bool CreateHandles();
    bool DeleteHandles();
    bool FindHandle(const AppPoint& point, AppPoint* out) const;
    bool MoveHandle(const AppPoint& point);
    // The one point-drag mode of the program: 0 none, 1 dragging a definition point.
    static int32_t GetPointDragMode();
    static void ResetPointDragMode();

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    void SetSelected(bool on) override;
    void SetHighlightColor(uint8_t color) override;
    void SetDragging(bool on) override;
    void UpdateBounds() override;
    void SetLayer(int16_t layer) override;
    bool UsesStyle(const StyleObj* style) const override;
    void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) override;
    bool FitsWithStyle(const StyleObj* style) const override;
    // Creates (true) or deletes (false) the edit handles.
    bool CanEditHandles(bool show) override;
    // Draw and erase the own handles (XOR).
    void ShowHandles() override;
    void HideHandles() override;
    bool HandleAt(const AppPoint& point) override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // Dimensions are not placed by dragging in the viewers.
    bool BeginDrag(const AppPoint& point) override { return false; }
    bool DragTo(const AppPoint& point) override { return false; }
    bool EndDrag(const AppPoint& point) override { return false; }
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    // Not supported by the base class (an internal failure, false).
    bool ApplyPrototype(const DrawObj* prototype) override;
    // The definition point of the handle under the point, else the reference point.
    bool GetReferencePoint(AppPoint& point) const override;
    // Also drops the dimension's own association: id -1, no references, no offsets.
    void ClearDimensionLinks() override;

    // --- following the measured objects; the base class cannot ---
    virtual bool FollowTransform(const AppPoint& delta, int32_t rotation, const AppPoint& pivot,
                                 bool mirror);
    virtual bool FollowReshape();
    virtual bool FollowModify();

    // --- stored settings ---
    AppPoint referencePoint;
    int16_t rotation = 0;
    int16_t textStyleIndex = -1;
    int32_t orientation = kHorizontal;
    int32_t textOrientation = kHorizontal;
    uint8_t precision = 1;
    uint8_t suppressLeadingZeros = 0;
    uint8_t suppressTrailingZeros = 0;
    uint8_t showUnits = 0;
    int32_t displayUnits = 0;
    int32_t lineWidth;
    int32_t leaderStyle = kLeaderText;
    int32_t leaderSize;
    int32_t centerMarkExtension;
    int32_t plusTolerance;
    int32_t minusTolerance;
    int16_t plusAngularTolerance = 0;
    int16_t minusAngularTolerance = 0;
    uint8_t showTolerance = 0;
    uint8_t showDiameterSymbol = 0;
    int32_t arrowLength;
    int32_t arrowWidth;
    int32_t dimensionId = -1;

    // --- transient state ---
    uint8_t markerSuppressed = 0;
    uint8_t rebuilding = 0;
    // The board dimension's template flags: tolerances, display units, precision, and the
    // points-missing flag.
    uint8_t dialogFlags[4] = {1, 0, 0, 0};
    int32_t grabbedPoint = 0;

protected:
    // The kind taken from a record; an unknown kind never reaches the object.
    void SetDimensionKind(int32_t kind) { dimensionKind = kind; }
    // Every graphic in drawing order: dimension line rows, extension line rows, text rows.
    template <typename Fn>
    void ForEachGraphic(Fn&& fn) const {
        for (const RowList* list : {&dimensionLineRows, &extensionLineRows, &textRows}) {
            for (const Row& row : *list) {
                for (DrawObj* g : row) {
                    fn(g);
                }
            }
        }
    }
    // What both dimensions' copies take: the base fields, the settings of the base class, a
    // clone of every row graphic, the layer and the bounds. False when a graphic cannot be
    // copied.
    bool CopyDrawingTo(Dimension& target) const;
    bool AddToRow(RowList& list, int32_t row, DrawObj* graphic);
    bool AddRowList(RowList& list, std::vector<DrawObj*>& graphics);
    static void DeleteRows(RowList& list);
    // The first text object of the text row; null when it has none.
    MorvelText* FirstTextOfRow(int32_t row) const;
    // Half the active font height of the row's first text's style; 0 without a text.
    int32_t HalfFontHeight(int32_t row) const;
    // A new centred text of the value in the row at the location, turned for text
    // orientation 1, with its tolerance decoration when asked.
    bool AddValueText(int32_t row, const char* value, const AppPoint& at, bool turned,
                      bool tolerance);
    // The value text of a radius (factor 1) or diameter (factor 2): the distance of points 1
    // and 0 times the factor, at point 2.
    bool BuildCircleText(double factor);
    // The common end step of the line builders: lines follow a reference point moved off
    // point 0.
    void ShiftLinesToReference();
    // One line of the line width into a row list; false when it cannot be made or added.
    bool AddLineTo(RowList& list, int32_t row, const AppPoint& a, const AppPoint& b);
    bool AddArcTo(RowList& list, int32_t row, const AppPoint& centre, int32_t radius, int32_t start,
                  int32_t end);
    // The unattached marker, in the state colour or the background colour.
    void DrawMarker(bool erasing);
    bool ShowsMarker() const;
    // The datum offset restriction of the point drag; false for orientation 2.
    bool RestrictDatumOffset(AppPoint& offset) const;
    // Moves the grabbed point, regenerates and passes the states on again.
    bool StepGrabbedPoint(const AppPoint& offset);
    bool ReadRows(FileObj* stream, RowList& list, bool lastList);
    bool WriteRows(FileObj* stream, const RowList& list, bool lastList) const;
    bool ReadFields(FileObj* stream);

    int32_t dimensionKind;
    std::vector<DrawObj*> references;
    std::vector<AppPoint> referenceOffsets;
    std::vector<AppPoint> points;
    RowList textRows;
    RowList extensionLineRows;
    RowList dimensionLineRows;
};

// The dimension of a drawing object, or null when it is not one (kind code 55 or 56).
Dimension* AsDimension(DrawObj* object);
const Dimension* AsDimension(const DrawObj* object);
