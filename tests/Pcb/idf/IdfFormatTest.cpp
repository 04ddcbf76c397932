// The IDF format layer: the writer's numbers, strings and record ends, the token reader, unit
// conversion, the reading of board and library files section by section, and the faults of
// damaged files.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/Pcb/idf/IdfFixture.h"

namespace idftest {
namespace {

// The tests feed short texts or fixture files to the IDF reader through ReadBoard, then look at
// the sections, records and errors it leaves; the writer is tested by reading its output back as
// raw bytes. ReadBoard replaces both the handler and the file, so section pointers from SectionsOf
// and the reference from Errors hold only until the next read. The library and writer tests make
// their own handlers, which have to outlive the file objects built on them.
class IdfFormatTest : public IdfBoard {
protected:
    // The handler's writes, closed and read back raw.
    template <typename Write>
    std::string Written(Write write) {
        const std::string path = (folder / "written.txt").string();
        CFileHandler out(path, true);
        EXPECT_TRUE(out.IsOpen());
        write(out);
        // The file is closed before it is read, so that buffered output has reached the disk.
        EXPECT_TRUE(out.Close());
        return ReadRaw(path);
    }

    // The version is text, so that it stands in the file exactly as given. Lines end in LF here,
    // and callers pass the result through Crlf.
    static std::string Header(const char* version, const char* units = "THOU") {
        return std::string(".HEADER\nBOARD_FILE ") + version +
               " Tool 2024/01/02.03:04:05 1\nboard " + units + "\n.END_HEADER\n";
    }
};

TEST_F(IdfFormatTest, WriterFormatsNumbersQuotesBlanksAndEndsRecordsWithCrLf) {
    const std::string text = Written([](CFileHandler& out) {
        // A whole number keeps one decimal, so 3 becomes 3.0. Others get at most six decimals
        // without trailing zeros: 123.4567894 becomes 123.456789.
        for (const double value : {3.0, 1.25, -0.5, 0.0, 123.4567894}) {
            out.WriteDouble(value);
            out.WriteChar(' ');
        }
        out.WriteString("two words");
        out.WriteChar(' ');
        // Only a space or an empty text brings quotes; a tab does not, as the reader does not
        // split a token at one.
        out.WriteString("tab\there");
        out.WriteChar(' ');
        // Without the quotes an empty field would vanish between the blanks and the fields after
        // it would move up by one.
        out.WriteString("");
        out.WriteChar(' ');
        out.WriteString("last");
        out.WriteLineEnd();
    });
    EXPECT_EQ("3.0 1.25 -0.5 0.0 123.456789 \"two words\" tab\there \"\" last\r\n", text);

    // Read back: the quotes go, the tab stays inside its token, the empty field keeps its place.
    auto in = CFileHandler::FromBytes(text);
    // Steps over the five numbers to reach the strings.
    for (int i = 0; i < 5; ++i) {
        in->ReadDouble();
    }
    EXPECT_EQ("two words", in->ReadString());
    EXPECT_EQ("tab\there", in->ReadString());
    EXPECT_EQ("", in->ReadString());
    EXPECT_EQ("last", in->ReadString());
    // The carriage return is passed over as a blank, so the line feed is what comes next.
    EXPECT_EQ('\n', in->SkipBlanks());
}

TEST_F(IdfFormatTest, ReaderTokens) {
    const std::string longWord(1500, 'w');
    auto in = CFileHandler::FromBytes("abc 12x  " + longWord + "\r\n\"open quote\n");
    // A word that is no number reads as 0 and is used up. It raises no number error either, as the
    // last check of this test shows.
    EXPECT_EQ(0, in->ReadInt());
    // The whole token 12x is consumed: the next read starts at the long word and not at the x.
    EXPECT_EQ(12, in->ReadInt());
    // A token is cut at 1023 characters and the rest stays for the next read: 1500 gives 1023 and
    // then 477.
    EXPECT_EQ(std::string(1023, 'w'), in->ReadString());
    EXPECT_EQ(std::string(477, 'w'), in->ReadString());
    // A line end is a token of its own, and its carriage return is dropped.
    EXPECT_EQ("\n", in->ReadString());
    // Peeking leaves the token in place, so the read after it gives the same text. A quote left
    // open ends at the line feed, which stays to be read as the line's end.
    EXPECT_EQ("open quote", in->PeekString());
    EXPECT_EQ("open quote", in->ReadString());
    EXPECT_EQ("\n", in->ReadString());
    EXPECT_TRUE(in->AtEnd());
    EXPECT_FALSE(in->HasNumberError());
}

TEST_F(IdfFormatTest, UnitsConvertAsTheHeaderSays) {
    struct Case {
        const char* units;
        double value;
        int32_t offset;
        int32_t expected;
    };
    // A thou is 2540 units, so 1.5 gives 3810, and -2.0 with offset 100 gives -5080 + 100 = -4980.
    // A millimetre is 100000 units. TNM divides by ten and drops the half on both sides of zero:
    // 12345 gives 1234, and -12345 gives -1234 + 10 = -1224. INCH gives the same 2540 as a thou,
    // and the unit's case does not matter.
    for (const Case& c : {Case{"THOU", 1.5, 0, 3810}, Case{"thou", -2.0, 100, -4980},
                          Case{"MM", 1.000004, 0, 100000}, Case{"MM", 2.5, 7, 250007},
                          Case{"TNM", 12345.0, 0, 1234}, Case{"TNM", -12345.0, 10, -1224},
                          Case{"INCH", 1.0, 0, 2540}}) {
        IdfImportOptions options;
        options.xOffset = c.offset;
        // The read comes first because the units come from the file's header.
        ASSERT_TRUE(ReadBoard(Crlf(Header("3.0", c.units)), options)) << c.units;
        // This section is not part of the file; it serves only to reach the conversion.
        CIdfOutlineSection section(*file, ".OTHER_OUTLINE");
        section.InitImport(options);
        EXPECT_EQ(c.expected, section.FromFileX(c.value)) << c.units << " " << c.value;
        // A length is a distance, so the offset is left out of it.
        EXPECT_EQ(c.expected - c.offset, section.FromFileLength(c.value)) << c.units;
    }
}

TEST_F(IdfFormatTest, FileWithoutHeaderIsThouOfVersionZeroWithoutOwners) {
    ASSERT_TRUE(
        ReadBoard(Crlf("# no header here\n.BOARD_OUTLINE\n62.0\n0 1.0 2.0 0.0\n"
                       "0 3.0 2.0 0.0\n0 1.0 2.0 0.0\n.END_BOARD_OUTLINE\n")));
    EXPECT_EQ(nullptr, file->Header());
    const auto outlines = SectionsOf<CIdfBoardOutlineSection>();
    ASSERT_EQ(1u, outlines.size());
    EXPECT_EQ(0.0, outlines[0]->GetFileVersion());
    EXPECT_EQ("", outlines[0]->owner);
    // The 62.0 line belongs to the section's head as its thickness and is not counted as a record.
    EXPECT_EQ(3u, outlines[0]->records.size());
    // 1.0 gives 2540 units, which shows that thou is the unit when no header names one.
    EXPECT_EQ(2540, outlines[0]->FromFileX(1.0));
}

TEST_F(IdfFormatTest, EverySectionOfAHandWrittenBoardFileIsRead) {
    ASSERT_TRUE(ReadBoard(Fixture("every-section.brd"))) << ::testing::PrintToString(Errors());
    EXPECT_TRUE(Errors().empty());
    ASSERT_NE(nullptr, file->Header());
    EXPECT_EQ(3.0, file->Header()->version);
    EXPECT_EQ("Mech Tool 7", file->Header()->sourceSystem);
    EXPECT_EQ("sample", file->Header()->boardName);
    // SectionsOf matches by dynamic_cast, so a request for a base class also returns the sections
    // derived from it. The counts below depend on that.
    const auto outline = SectionsOf<CIdfBoardOutlineSection>();
    ASSERT_EQ(1u, outline.size());
    EXPECT_EQ("MCAD", outline[0]->owner);
    EXPECT_EQ(62.0, outline[0]->thickness);
    EXPECT_EQ(10u, outline[0]->records.size());
    // A lower-case keyword, after a line of blanks that must not swallow it.
    const auto other = SectionsOf<CIdfOtherOutlineSection>();
    ASSERT_EQ(1u, other.size());
    EXPECT_EQ("HEATSINK", other[0]->identifier);
    EXPECT_EQ("TOP", other[0]->boardSide);
    EXPECT_EQ(1u, SectionsOf<CIdfViaKeepoutSection>().size());
    const auto keepouts = SectionsOf<CIdfRouteKeepoutSection>();
    ASSERT_EQ(1u, keepouts.size());
    EXPECT_EQ("TOP", keepouts[0]->routingLayers);
    // Route keepouts are route outlines too; only one route outline section is in the file.
    EXPECT_EQ(2u, SectionsOf<CIdfRouteOutlineSection>().size());
    const auto regions = SectionsOf<CIdfPlaceRegionSection>();
    ASSERT_EQ(1u, regions.size());
    EXPECT_EQ("POWER SUPPLY", regions[0]->groupName);
    EXPECT_EQ("BOTH", regions[0]->boardSide);
    const auto placeKeepouts = SectionsOf<CIdfPlaceKeepoutSection>();
    ASSERT_EQ(1u, placeKeepouts.size());
    EXPECT_EQ(0.0, placeKeepouts[0]->height);
    // The place outlines found are the place keepout and the place outline.
    const auto placeOutlines = SectionsOf<CIdfPlaceOutlineSection>();
    ASSERT_EQ(2u, placeOutlines.size());
    // Sections come in file order. The first is the plain place outline, as the keepout's height
    // is 0.0.
    EXPECT_EQ(250.0, placeOutlines[0]->height);
    // The unknown section ends at its upper-case end keyword only.
    const auto holes = SectionsOf<CIdfDrilledHolesSection>();
    ASSERT_EQ(1u, holes.size());
    ASSERT_EQ(2u, holes[0]->records.size());
    // Records are held by their base class, and the cast relies on a section holding its own kind
    // of record.
    const auto& mounting = static_cast<const CIdfDrillHoleRecord&>(*holes[0]->records[0]);
    EXPECT_EQ("MTG", mounting.holeType);
    EXPECT_EQ("MCAD", mounting.owner);
    const auto notes = SectionsOf<CIdfNotesSection>();
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ("Made by hand", static_cast<const CIdfNoteRecord&>(*notes[0]->records[0]).text);
    const auto placement = SectionsOf<CIdfPlacementSection>();
    ASSERT_EQ(1u, placement.size());
    const auto& u1 = static_cast<const CIdfPlacementRecord&>(*placement[0]->records[0]);
    EXPECT_EQ("U1", u1.refDes);
    // A negative angle is kept as read and not turned into 270.
    EXPECT_EQ(-90.0, u1.rotation);
    EXPECT_EQ("BOTTOM", u1.boardSide);
}

TEST_F(IdfFormatTest, OptionsLeaveUnwantedSectionsReadButDropped) {
    IdfImportOptions options;
    options.boardOutline = false;
    options.routeKeepouts = false;
    options.placement = false;
    ASSERT_TRUE(ReadBoard(Fixture("every-section.brd"), options));
    EXPECT_TRUE(SectionsOf<CIdfBoardOutlineSection>().empty());
    EXPECT_TRUE(SectionsOf<CIdfRouteKeepoutSection>().empty());
    EXPECT_TRUE(SectionsOf<CIdfPlacementSection>().empty());
    // The holes are still found, so an unwanted section is read to its end and does not upset
    // those after it.
    EXPECT_EQ(1u, SectionsOf<CIdfDrilledHolesSection>().size());
}

TEST_F(IdfFormatTest, VersionTwoFilesHaveNoOwnersAndShortHoleRecords) {
    ASSERT_TRUE(ReadBoard(Fixture("version2.brd"))) << ::testing::PrintToString(Errors());
    const auto holes = SectionsOf<CIdfDrilledHolesSection>();
    ASSERT_EQ(1u, holes.size());
    EXPECT_EQ("NOREFDES",
              static_cast<const CIdfDrillHoleRecord&>(*holes[0]->records[0]).associatedPart);

    // The same record in a version-3 file lacks its hole type and owner.
    std::string v3 = Fixture("version2.brd");
    v3.replace(v3.find("BOARD_FILE 2.0"), 14, "BOARD_FILE 3.0");
    // A version-3 outline needs an owner. Adding one leaves the short hole record as the reason
    // for the failure.
    v3.replace(v3.find(".BOARD_OUTLINE"), 14, ".BOARD_OUTLINE MCAD");
    EXPECT_FALSE(ReadBoard(v3));
    // And an owner in a version-2 file is one field too many.
    std::string owned = Fixture("version2.brd");
    // The leading dot makes the search find the opening keyword, as the end keyword has an
    // underscore before BOARD_OUTLINE.
    owned.replace(owned.find(".BOARD_OUTLINE"), 14, ".BOARD_OUTLINE MCAD");
    EXPECT_FALSE(ReadBoard(owned));
    EXPECT_EQ(ErrorText(CIdfSection::kErrRead, handler->GetLineCounter() / 2), Errors().back());
}

TEST_F(IdfFormatTest, DamagedRecordsFailTheReadWithTheLineReached) {
    // Six lines come before the first record. The tail closes the section properly, so in the
    // cases that use both the damage lies in what stands between them.
    const std::string head = Header("3.0") + ".BOARD_OUTLINE MCAD\n62.0\n";
    const std::string tail = "0 0.0 0.0 0.0\n.END_BOARD_OUTLINE\n";
    struct Case {
        const char* what;
        std::string text;
    };
    // The limits in numbers: 1e400 is past a double's largest value of about 1.8e308; 900000 thou
    // times 2540 is 2286000000 units, past the 32-bit limit of 2147483647; and the label
    // 3000000000 is past that limit as it stands.
    const std::vector<Case> cases = {
        {"a field too many", head + "0 1.0 2.0 0.0 9\n" + tail},
        {"no end keyword", head + "0 1.0 2.0 0.0\n"},
        {"a blank line among the records", head + "0 1.0 2.0 0.0\n\n" + tail},
        {"not a number", head + "0 nan 2.0 0.0\n" + tail},
        {"infinite", head + "0 1.0 inf 0.0\n" + tail},
        {"past a double", head + "0 1e400 2.0 0.0\n" + tail},
        {"past 32-bit units", head + "0 900000.0 2.0 0.0\n" + tail},
        {"a label past 32 bits", head + "3000000000 1.0 2.0 0.0\n" + tail},
        {"a placement without designator",
         Header("3.0") + ".PLACEMENT\nDIP8 LM358\n1.0 2.0 0.0 0.0 TOP PLACED\n.END_PLACEMENT\n"},
        {"a header line too short", ".HEADER\nBOARD_FILE 3.0\nboard THOU\n.END_HEADER\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadBoard(Crlf(c.text))) << c.what;
        ASSERT_FALSE(Errors().empty()) << c.what;
        // The expected text is made from the counter where the reader stopped, so this checks the
        // kind of error and that the two agree; the line itself is checked after the loop.
        EXPECT_EQ(ErrorText(CIdfSection::kErrRead, handler->GetLineCounter() / 2), Errors().back())
            << c.what;
    }
    // Each line is counted twice as the fields and the line end read its line feed: the line
    // reported lies near the record's own, the seventh.
    ASSERT_FALSE(ReadBoard(Crlf(cases[0].text)));
    EXPECT_NEAR(7, handler->GetLineCounter() / 2, 1);
}

TEST_F(IdfFormatTest, LibraryFileSkipsPropertiesAndOtherSections) {
    auto in = CFileHandler::FromBytes(Fixture("library.pro"));
    // The library works on the handler by reference and owns its sections, so both must live as
    // long as the pointers gathered below.
    CIdfLibrary library(*in, design);
    ASSERT_TRUE(library.ReadLibrary());
    std::vector<const CIdfElectricalSection*> electrical;
    for (const auto& section : library.sections) {
        if (const auto* e = dynamic_cast<const CIdfElectricalSection*>(section.get())) {
            electrical.push_back(e);
        }
    }
    ASSERT_EQ(2u, electrical.size());
    EXPECT_EQ("DIP8", electrical[0]->geometryName);
    EXPECT_EQ(150.0, electrical[0]->height);
    EXPECT_EQ(4u, electrical[0]->records.size());
    // Its own units, no offsets.
    EXPECT_EQ("MM", electrical[1]->units);
    // 10 mm at 100000 units each, with nothing added.
    EXPECT_EQ(1000000, electrical[1]->FromFileX(10.0));
}

TEST_F(IdfFormatTest, PlaceKeepoutHeightIsWrittenAgainAsZero) {
    ASSERT_TRUE(ReadBoard(Fixture("every-section.brd")));
    const auto keepouts = SectionsOf<CIdfPlaceKeepoutSection>();
    ASSERT_EQ(1u, keepouts.size());
    const std::string path = (folder / "keepout.txt").string();
    CFileHandler out(path, true);
    CIdfFile written(out, design);
    // The version comes from the file's header, and without one it would be 0. Version 3.0 is set
    // before the section is written because owners belong to version-3 files.
    written.Add(std::make_unique<CIdfHeaderSection>(written)).version = 3.0;
    CIdfPlaceKeepoutSection copy(written);
    copy.owner = keepouts[0]->owner;
    copy.boardSide = keepouts[0]->boardSide;
    copy.height = keepouts[0]->height;
    // Writes the keyword line and the line of side and height alone, so the expected text has
    // neither points nor an end keyword.
    ASSERT_TRUE(copy.WriteHeader());
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(".PLACE_KEEPOUT MCAD\r\nBOTTOM 0.0\r\n", ReadRaw(path));
}

TEST_F(IdfFormatTest, ErrorLogBesideTheFileWithItsHeadAndEveryError) {
    // The dot in the folder's name shows that only the file's own extension is replaced by .err.
    const std::string path = (folder / "sub.dir" / "mech.brd").string();
    std::filesystem::create_directories(folder / "sub.dir");
    EXPECT_EQ((folder / "sub.dir" / "mech.err").string(), CIdfFile::ErrorLogPath(path));
    // The broken placement leaves the first error, and the one added next is the second; the log
    // must hold both in that order.
    ASSERT_FALSE(ReadBoard(Crlf(Header("3.0") + ".PLACEMENT\nbad\n")));
    file->Handler().AddError(CIdfSection::kErrLocked, "U7");
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};
    file->WriteErrorLog(path);
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(plat::MessageButtons::YesNo, boxes.Last().buttons);
    const std::string log = ReadRaw(CIdfFile::ErrorLogPath(path));
    const std::string first = log.substr(0, log.find("\r\n") + 2);
    // The time stamp varies but has a fixed width, so the length is compared with a sample line
    // and the text only up to the century.
    ASSERT_EQ(first.size(), std::string("IDF Version 3.0 \"Zentor 2004 IDF Import Error Log\"  "
                                        "2024/01/02.03:04:05\r\n")
                                .size());
    EXPECT_EQ(0u, first.find("IDF Version 3.0 \"Zentor 2004 IDF Import Error Log\"  20"));
    // Each error ends in a line feed of its own, so the two are simply joined and given the file's
    // line ends.
    EXPECT_EQ(Crlf(Errors()[0] + Errors()[1]), log.substr(first.size()));
}

}  // namespace
}  // namespace idftest
