// The schematic's add-on topic in the schematic viewer as it starts: the design session with
// its change notifications, the session reset, and the look-ups of sheets, objects, components
// and placed symbols.
#include "tests/Sch/addon/SchKyxFixture.h"

#include "cmn/addon/KyxFunctionRegistry.h"
#include "cmn/addon/MmfMgr.h"
#include "cmn/database/LocIter.h"

namespace {

using test::KyxArgs;

class SchKyxSession : public test::SchKyxTest {};

TEST_F(SchKyxSession, TheSceneStandsOnTwoDrawingSheets) {
    Start();
    ASSERT_NE(TheMmfMgr().FindByName("MORVEL_KYX"), nullptr);
    EXPECT_EQ(TheMmfMgr().FindByName("MORVEL_KYX")->endpoint, topic_);
    EXPECT_EQ(TheSchKyxTopicObj(), topic_);
    EXPECT_EQ(Sheets().GetSheet(2)->GetNameString(), "Logic");
    EXPECT_EQ(Nets().FindComponentByName("U1")->GetPartCount(), 2);
    BusNet* data = Nets().FindBusNetByName("DATA");
    ASSERT_NE(data, nullptr);
    std::vector<int32_t> members;
    for (int32_t id = data->FirstMemberNetId(); id != 0; id = data->NextMemberNetId()) {
        members.push_back(id);
    }
    EXPECT_EQ(members.size(), 2u);
    EXPECT_EQ(r1_->Pins().size(), 2u);
}

}  // namespace
