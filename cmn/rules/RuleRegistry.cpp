// The rule kind and category tables, filled once from their runs and never changed.
#include "cmn/rules/RuleRegistry.h"

#include <array>

#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/resources/ResourceModule.h"

namespace {

// The defaults describe a kind without texts, category or severity; -1 marks the missing severity.
struct Row {
    int32_t nameId = 0;
    int32_t keywordId = 0;
    int32_t category = 0;  // board kinds only
    int32_t severity = -1;
};

// A run of kinds whose ids each rise by one from row to row.
struct Run {
    int32_t first;
    int32_t last;
    int32_t nameId;
    int32_t keywordId;
    int32_t category;
    int32_t severity;
};

constexpr int32_t E = RuleRegistry::kSeverityError;
constexpr int32_t W = RuleRegistry::kSeverityWarning;

// Nothing but the first kind's ids is stored for a run: kind 65 lies in the run from 63, two steps
// in, so its name id is 55689 and its keyword id 20867. A run also has to end where category or
// severity changes, which is why 72, 73 and 74 stand apart although their ids are consecutive. The
// runs join without gap or overlap from 0 to 111; a new kind needs a run of its own or a longer
// last one.
constexpr Run kKindRuns[] = {
    {0, 0, 55747, 20898, 0, -1},     {1, 26, 55550, 20790, 0, -1},
    {27, 28, 55734, 20816, 0, -1},   {29, 31, 55602, 20818, 0, -1},
    {32, 32, 55611, 20836, 0, -1},   {33, 39, 55612, 20822, 0, -1},
    {40, 42, 55620, 20829, 0, -1},   {43, 43, 55623, 20837, 0, -1},
    {44, 44, 55625, 20832, 0, -1},   {45, 47, 55659, 20833, 0, -1},
    {48, 48, 55645, 20838, 0, -1},   {49, 49, 55648, 20839, 0, -1},
    {50, 50, 55651, 20840, 0, -1},   {51, 52, 55657, 20841, 0, -1},
    {53, 53, 55644, 20843, 0, -1},   {54, 54, 55662, 20844, 0, -1},
    {55, 55, 55667, 20845, 0, -1},   {56, 56, 55824, 20384, 0, -1},
    {57, 57, 55684, 20860, 10, E},   {58, 58, 55812, 20326, 10, E},
    {59, 60, 55685, 20861, 10, E},   {61, 61, 55740, 20863, 10, E},
    {62, 62, 55739, 20864, 11, W},   {63, 66, 55687, 20865, 11, E},
    {67, 67, 55691, 20869, 13, E},   {68, 71, 55692, 20870, 18, E},
    {72, 72, 55696, 20874, 21, E},   {73, 73, 55697, 20875, 21, W},
    {74, 74, 55698, 20876, 21, E},   {75, 76, 55699, 20877, 12, E},
    {77, 77, 55701, 20879, 12, W},   {78, 80, 55702, 20880, 11, E},
    {81, 81, 55705, 20883, 14, E},   {82, 82, 55706, 20884, 15, E},
    {83, 83, 55707, 20885, 16, E},   {84, 84, 55708, 20886, 17, E},
    {85, 88, 55709, 20887, 20, E},   {89, 89, 55813, 20327, 20, W},
    {90, 91, 55713, 20891, 19, E},   {92, 92, 55715, 20893, 19, W},
    {93, 96, 55716, 20894, 19, E},   {97, 99, 55794, 55794, 22, E},
    {100, 100, 55802, 55802, 22, E}, {101, 101, 55797, 55797, 22, W},
    {102, 105, 55798, 55798, 22, E}, {106, 106, 55803, 55803, 22, E},
    {107, 107, 55811, 20325, 11, E}, {108, 108, 55818, 20366, 11, E},
    {109, 109, 55820, 20367, 20, E}, {110, 110, 55825, 20386, 12, E},
    {111, 111, 55826, 20387, 12, W},
};

// The row index is the category number; the first column is the id of the display name, the second
// that of the keyword. Inserting a row in the middle would shift the categories that kKindRuns and
// the two order tables refer to.
constexpr int32_t kCategoryIds[RuleRegistry::kCategoryCount][2] = {
    {55746, 20899}, {55541, 20781}, {55542, 20782}, {55543, 20783}, {55544, 20784}, {55545, 20785},
    {55546, 20786}, {55547, 20787}, {55548, 20788}, {55549, 20789}, {55671, 20847}, {55672, 20848},
    {55673, 20849}, {55674, 20850}, {55675, 20851}, {55676, 20852}, {55677, 20853}, {55678, 20854},
    {55679, 20855}, {55680, 20856}, {55681, 20857}, {55682, 20858}, {55793, 55793}};

// Display position to category number: board position 1 shows category 16. Categories 10 to 22
// each appear once here and 1 to 9 once in the schematic order; category 0 is in neither.
constexpr int32_t kBoardOrder[] = {10, 16, 11, 17, 12, 13, 14, 15, 18, 19, 20, 21, 22};
constexpr int32_t kSchematicOrder[] = {7, 6, 3, 8, 9, 1, 2, 5, 4};

const std::array<Row, RuleRegistry::kKindCount>& Kinds() {
    // The runs are expanded on the first call only, and later calls return the same array.
    // Initialisation of a local static is thread-safe, and the rows are const afterwards.
    static const std::array<Row, RuleRegistry::kKindCount> rows = [] {
        std::array<Row, RuleRegistry::kKindCount> out{};
        for (const Run& run : kKindRuns) {
            for (int32_t k = run.first; k <= run.last; ++k) {
                const int32_t step = k - run.first;
                // Aggregate order matters here: the four values follow the field order of Row.
                out[static_cast<size_t>(k)] = {run.nameId + step, run.keywordId + step,
                                               run.category, run.severity};
            }
        }
        return out;
    }();
    return rows;
}

// The text of a string id; empty when the module lacks it.
std::string TextOf(int32_t id) {
    // The module is fetched on every call and no text is kept, so the answer follows whichever
    // module is current.
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    const std::string* text =
        module != nullptr ? module->FindString(static_cast<uint32_t>(id)) : nullptr;
    return text != nullptr ? *text : std::string();
}

bool IsKind(int32_t kind) {
    return kind >= 0 && kind < RuleRegistry::kKindCount;
}

bool IsCategory(int32_t category) {
    return category >= 0 && category < RuleRegistry::kCategoryCount;
}

// A missing row or an empty text is reported; the (empty) text is the answer all the same.
std::string LoadName(bool known, int32_t id) {
    if (!known) {
        ZASSERT_FAILED();
        return {};
    }
    // A known row may have no text id; that yields an empty text without an assertion, unlike an
    // id whose text is missing.
    if (id == 0) {
        return {};
    }
    std::string text = TextOf(id);
    ZASSERT(!text.empty());
    return text;
}

// Linear search over the current texts, ignoring case; the first match wins. The callers supply
// idOf to pick the id from their own table. On failure the output is 0, which is also a valid
// index, so only the return value tells whether the keyword was found.
template <class IdOf>
bool FindByKeyword(const std::string& name, int32_t count, IdOf idOf, int32_t* out) {
    ZASSERT(!name.empty());
    *out = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = idOf(i);
        // Rows without a text id are skipped before any text is loaded.
        if (id != 0 && StrCompareNoCase(TextOf(id).c_str(), name.c_str()) == 0) {
            *out = i;
            return true;
        }
    }
    return false;
}

}  // namespace

// Gives the string id rather than the text; 0 stands for an unknown kind, which is also reported.
int32_t RuleRegistry::GetRuleKindNameId(int32_t kind) {
    if (!IsKind(kind)) {
        ZASSERT_FAILED();
        return 0;
    }
    return Kinds()[static_cast<size_t>(kind)].nameId;
}

std::string RuleRegistry::GetCategoryName(int32_t category) {
    // The arguments are evaluated before LoadName can reject the category, so the index needs its
    // own range check here. The two keyword getters below do the same.
    return LoadName(IsCategory(category), IsCategory(category) ? kCategoryIds[category][0] : 0);
}

std::string RuleRegistry::GetRuleKindKeyword(int32_t kind) {
    return LoadName(IsKind(kind), IsKind(kind) ? Kinds()[static_cast<size_t>(kind)].keywordId : 0);
}

std::string RuleRegistry::GetCategoryKeyword(int32_t category) {
    return LoadName(IsCategory(category), IsCategory(category) ? kCategoryIds[category][1] : 0);
}

bool RuleRegistry::FindRuleKindByKeyword(const std::string& name, int32_t* kind) {
    // Only the keyword column is searched, so a display name is found only where its text equals a
    // keyword.
    return FindByKeyword(
        name, kKindCount, [](int32_t k) { return Kinds()[static_cast<size_t>(k)].keywordId; },
        kind);
}

bool RuleRegistry::FindCategoryByKeyword(const std::string& name, int32_t* category) {
    return FindByKeyword(
        name, kCategoryCount, [](int32_t c) { return kCategoryIds[c][1]; }, category);
}

// A position past the end is an ordinary answer, not an assertion, so a caller can count up from 0
// until it gets false. The output is left untouched then.
bool RuleRegistry::GetBoardCategoryAt(int32_t position, int32_t* category) {
    if (position < 0 || position >= static_cast<int32_t>(std::size(kBoardOrder))) {
        return false;
    }
    *category = kBoardOrder[position];
    return true;
}

std::string RuleRegistry::GetBoardCategoryNameAt(int32_t position) {
    int32_t category = 0;
    // An empty text marks a position outside the order; GetCategoryName, which asserts on a bad
    // category, is not reached in that case.
    return GetBoardCategoryAt(position, &category) ? GetCategoryName(category) : std::string();
}

// Works like GetBoardCategoryAt on the schematic order: position 0 gives category 7, position 8
// gives category 4, and 9 is refused.
bool RuleRegistry::GetSchematicCategoryAt(int32_t position, int32_t* category) {
    if (position < 0 || position >= static_cast<int32_t>(std::size(kSchematicOrder))) {
        return false;
    }
    *category = kSchematicOrder[position];
    return true;
}

std::string RuleRegistry::GetSchematicCategoryNameAt(int32_t position) {
    int32_t category = 0;
    return GetSchematicCategoryAt(position, &category) ? GetCategoryName(category) : std::string();
}

// Kinds below kFirstBoardKind are refused because category and severity have meaning for board
// kinds only. Both outputs stay as they were on false. For kind 62 the row holds category 11 and a
// warning, for kind 63 category 11 and an error.
bool RuleRegistry::GetBoardKindDefaults(int32_t kind, int32_t* category, int32_t* severity) {
    if (kind < kFirstBoardKind || kind >= kKindCount) {
        return false;
    }
    const Row& row = Kinds()[static_cast<size_t>(kind)];
    *category = row.category;
    *severity = row.severity;
    return true;
}
