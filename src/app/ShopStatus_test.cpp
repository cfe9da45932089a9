// Status tracking: linked states, order-update files and the check over the register.

#include "app/ShopStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTest_testutil.h"
#include "app/TabShopDokStats.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"

namespace app {
namespace {

using testing::AppTest;
using testing::StatRowView;

// Each case runs OrderNoForFileName inside the finished name, whose stamp is day, month, year,
// then the time. For "../x" the two dots and the slash become three underscores; with the
// separator before the number that makes four.
TEST(OrderUpdateFileName, NamesKeepTheNumberInsideTheQueueDirectory) {
    const rtl::TDateTime t = rtl::EncodeDateTime(2021, 3, 5, 14, 22, 10);
    struct Case {
        const char* orderNo;
        const char* name;
    };
    // The number is replaced character by character, not byte by byte: "Ä" takes two bytes in
    // UTF-8 but gives one "_", and the second "_" after it is the separator. An empty number
    // leaves the two separators side by side.
    const Case cases[] = {
        {"100234", "Drovekalinor_OrderUpdate_100234_05032021_142210.xml"},
        {"A-7_b", "Drovekalinor_OrderUpdate_A-7_b_05032021_142210.xml"},
        {"../x", "Drovekalinor_OrderUpdate____x_05032021_142210.xml"},
        {"a/b\\c d", "Drovekalinor_OrderUpdate_a_b_c_d_05032021_142210.xml"},
        {"Bestellung-Ä", "Drovekalinor_OrderUpdate_Bestellung-__05032021_142210.xml"},
        {"", "Drovekalinor_OrderUpdate__05032021_142210.xml"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderUpdateFileName(c.orderNo, t), c.name) << c.orderNo;
}

// CheckDokStats uses this form both to seek a row and to fill NR, so the two must agree. The seven
// characters of "xa00012" get five blanks to reach twelve; a number already twelve long gets none.
TEST(PadDokNr, UpperCaseAndPaddedToTheKeyWidth) {
    EXPECT_EQ(PadDokNr("xa00012"), "XA00012     ");
    EXPECT_EQ(PadDokNr("XZZ260100012"), "XZZ260100012");
}

class ShopStatusTest : public AppTest {};

TEST_F(ShopStatusTest, AddStateBitSetsTheFirstLinkedState) {
    // Clears the links the fixture starts with, so that the three set below are the only ones a
    // status can match.
    settings->LinkedOrderStates.fill(-1);
    settings->LinkedOrderStates[osDispatched] = 5;
    settings->LinkedOrderStates[osShipped] = 5;
    settings->LinkedOrderStates[osInProcess] = 2;
    TStateMask mask = 0;
    // Both bit 6 (osDispatched) and bit 7 (osShipped) are linked to 5. The search goes up from bit
    // 0 and stops at the first hit, so the mask becomes 64, not 192.
    EXPECT_TRUE(AddStateBit(*settings, 5, mask));
    EXPECT_EQ(mask, 1u << osDispatched);
    // Bits are added to what the mask holds: 64 | 4 gives 68.
    EXPECT_TRUE(AddStateBit(*settings, 2, mask));
    EXPECT_EQ(mask, (1u << osDispatched) | (1u << osInProcess));
    EXPECT_FALSE(AddStateBit(*settings, 7, mask));
    EXPECT_EQ(mask, (1u << osDispatched) | (1u << osInProcess));
}

// Bit 2 (osInProcess) is written before bit 9 (osPaid) because the stamps are set in a loop from
// bit 0 upwards; the order in which the caller combines the bits has no effect.
TEST_F(ShopStatusTest, OrderUpdateFileHoldsTheStampsInBitOrder) {
    Clock(rtl::EncodeDateTime(2021, 3, 5, 14, 22, 10));
    ASSERT_TRUE(WriteOrderUpdate(*settings, queue, "100234", (1u << osPaid) | (1u << osInProcess)));
    const std::string name = "Drovekalinor_OrderUpdate_100234_05032021_142210.xml";
    EXPECT_EQ(queue.names, std::vector<std::string>{name});
    EXPECT_EQ(Bytes(settings->LocalSourceDir + name),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Orders><Order><OrderNo>100234</OrderNo>"
              "<InProcessOn>2021-03-05T14:22:10</InProcessOn><PaidOn>2021-03-05T14:22:10</PaidOn></Order></"
              "Orders>\n");

    // Only the separator between date and time in the stamps depends on this setting: a blank now,
    // a "T" before.
    settings->XMLTimeFormat = false;
    ASSERT_TRUE(WriteOrderUpdate(*settings, queue, "100234", 1u << osViewed));
    // The same second: the name moves on instead of replacing the queued file.
    ASSERT_EQ(queue.names.size(), 2u);
    // The name moves on to second 11 while the stamp inside stays at second 10:
    // FreeOutgoingFileName changes only the time used for the name, and StampText reads the clock
    // itself.
    EXPECT_EQ(queue.names[1], "Drovekalinor_OrderUpdate_100234_05032021_142211.xml");
    EXPECT_NE(Bytes(settings->LocalSourceDir + name).find("<InProcessOn>"), std::string::npos);
    EXPECT_NE(
        Bytes(settings->LocalSourceDir + queue.names[1]).find("<ViewedOn>2021-03-05 14:22:10</ViewedOn>"),
        std::string::npos);
}

TEST_F(ShopStatusTest, OrderNumberWithAPathWritesOnlyInsideTheQueue) {
    Clock(rtl::EncodeDateTime(2021, 3, 5, 14, 22, 10));
    ASSERT_TRUE(WriteOrderUpdate(*settings, queue, "../x", 1u << osInProcess));
    ASSERT_EQ(queue.names.size(), 1u);
    // The queue directory holds exactly the one queued file, so the number added no path of its
    // own to the name.
    EXPECT_EQ(rtl::FindFiles(settings->LocalSourceDir, "*"), queue.names);
    EXPECT_TRUE(rtl::FindFiles(services.dir, "*.xml").empty());
    // The file still tells the shop the real number.
    EXPECT_NE(Bytes(settings->LocalSourceDir + queue.names[0]).find("<OrderNo>../x</OrderNo>"),
              std::string::npos);
}

TEST_F(ShopStatusTest, CheckFollowsStatusChangesOfTheProjectsOrderDocuments) {
    settings->LinkedOrderStates[osInProcess] = 2;
    settings->LinkedOrderStates[osDispatched] = 5;
    const rtl::TDateTime day = rtl::EncodeDate(2026, 3, 2);
    // The two rows of the project cover both key forms, twelve and seven characters; each must
    // fall into the name range that the check queries.
    AddRegisterRow("XZZ260300001", "P2026-001", "100001", 2, day);
    AddRegisterRow("XZ00007", "P2026-001", "100002", 2, day);
    AddRegisterRow("XZZ260300003", "P2026-002", "900001", 2, day);  // another project
    // These rows already hold the register's statuses, so the first check finds them equal and
    // leaves them alone.
    AddStatRow("XZZ260300001", "100001", 2, day);
    AddStatRow("XZ00007", "100002", 2, day);

    // Runs one check at `when` and gives only the files of that check, as the names are emptied
    // first. Each check stores its start as the lower limit of the next, so the calls below must
    // go forward in time.
    auto check = [&](rtl::TDateTime when) {
        Clock(when);
        queue.names.clear();
        CheckDokStats(*settings, queue);
        EXPECT_EQ(settings->LastDokStatCheck, when);
        return queue.names;
    };
    // The first check sees every document of the project; nothing changed.
    EXPECT_TRUE(check(day + 0.5).empty());

    SetRegisterStatus("XZZ260300001", 5, day + 0.6);
    SetRegisterStatus("XZ00007", 3, day + 0.6);  // linked to no shop state
    // 0.75 of a day is 18:00, the time expected in the stamp below.
    const rtl::TDateTime t1 = day + 0.75;
    auto files = check(t1);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Bytes(settings->LocalSourceDir + files[0]),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Orders><Order><OrderNo>100001</OrderNo>"
              "<DispatchedOn>2026-03-02T18:00:00</DispatchedOn></Order></Orders>\n");
    EXPECT_EQ(StatRow("XZZ260300001"), (StatRowView{5, "100001"}));
    // The DSTATUS columns keep six decimals of a day, so the stored time can differ slightly from
    // the exact start of the check.
    EXPECT_NEAR(StatStamp("XZZ260300001", 5), t1, 1e-6);
    // A status without a linked state is still recorded. Otherwise the row would keep differing
    // from the register.
    EXPECT_EQ(StatRow("XZ00007").status, 3);

    // Nothing changed since: no file, the rows stay.
    EXPECT_TRUE(check(day + 0.8).empty());

    // Going back to an earlier status counts as a change too: the check compares with CURSTATUS
    // alone and does not ask whether that status already has a time.
    SetRegisterStatus("XZZ260300001", 2, day + 0.85);
    const rtl::TDateTime t2 = day + 0.9;
    files = check(t2);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(
        Bytes(settings->LocalSourceDir + files[0]).find("<InProcessOn>2026-03-02T21:36:00</InProcessOn>"),
        std::string::npos);
    EXPECT_EQ(StatRow("XZZ260300001").status, 2);
    EXPECT_NEAR(StatStamp("XZZ260300001", 2), t2, 1e-6);
    // Only the column of the new status is written, so the time of status 5 outlasts the return to
    // 2.
    EXPECT_NEAR(StatStamp("XZZ260300001", 5), t1, 1e-6);

    // A document of the project that the import did not record gets a row and no file.
    AddRegisterRow("XZZ260300004", "P2026-001", "", 5, day + 0.95);
    // Status 5 is linked to a state, yet no file is written: for a document without a row the
    // check only appends one, and reports begin with its next change.
    EXPECT_TRUE(check(day + 0.97).empty());
    EXPECT_EQ(StatRow("XZZ260300004"), (StatRowView{5, ""}));
    EXPECT_FALSE(HasStatRow("XZZ260300003"));
}

// The register keeps the time of change to six decimals of a day (about 86 ms): a change posted
// just after a check started can be stored as a little before that start.
TEST_F(ShopStatusTest, ChangeStoredJustBeforeTheStartOfTheLastCheckIsReportedOnce) {
    settings->LinkedOrderStates[osDispatched] = 5;
    const rtl::TDateTime day = rtl::EncodeDate(2026, 3, 2);
    AddRegisterRow("XZZ260300001", "P2026-001", "100001", 2, day);
    AddStatRow("XZZ260300001", "100001", 2, day);
    // The change below is stored as day + 0.5, which is 0.4e-6 before this start. The query begins
    // one grain earlier, at day + 0.5 - 0.6e-6, and so still finds it.
    const rtl::TDateTime start = day + 0.5 + 0.4e-6;
    settings->WriteTimeStamp(kStampLastDokStatCheck, start);
    SetRegisterStatus("XZZ260300001", 5, start + 0.05e-6);  // stored as day + 0.5
    Clock(day + 0.6);
    CheckDokStats(*settings, queue);
    ASSERT_EQ(queue.names.size(), 1u);
    EXPECT_NE(Bytes(settings->LocalSourceDir + queue.names[0]).find("<DispatchedOn>"), std::string::npos);
    EXPECT_EQ(StatRow("XZZ260300001").status, 5);
    // Read again by a check that starts within the grain, the change is known already.
    settings->WriteTimeStamp(kStampLastDokStatCheck, day + 0.5 + 0.2e-6);
    Clock(day + 0.7);
    // The query now begins at day + 0.5 - 0.8e-6 and reads the row again, but CURSTATUS is already
    // 5. The queue was not emptied, so one name means no second report.
    CheckDokStats(*settings, queue);
    EXPECT_EQ(queue.names.size(), 1u);
}

TEST_F(ShopStatusTest, ChangeWhoseFileCannotBeWrittenIsReportedByTheNextCheck) {
    settings->LinkedOrderStates[osDispatched] = 5;
    const rtl::TDateTime day = rtl::EncodeDate(2026, 3, 2);
    AddRegisterRow("XZZ260300001", "P2026-001", "100001", 5, day + 0.1);
    AddStatRow("XZZ260300001", "100001", 2, day);
    settings->WriteTimeStamp(kStampLastDokStatCheck, day);
    const std::string queueDir = settings->LocalSourceDir;
    // A directory that does not exist makes the write fail, which WriteOrderUpdate turns into a
    // message and false.
    settings->LocalSourceDir = services.dir + "fehlt/";
    Clock(day + 0.5);
    CheckDokStats(*settings, queue);
    EXPECT_TRUE(queue.names.empty());
    EXPECT_EQ(Messages().size(), 1u);
    // The retry needs both: the old status in the row, so that the change still shows, and the old
    // check time, so that the query reads the document again.
    EXPECT_EQ(StatRow("XZZ260300001").status, 2);
    EXPECT_EQ(settings->LastDokStatCheck, day);

    settings->LocalSourceDir = queueDir;
    Clock(day + 0.6);
    CheckDokStats(*settings, queue);
    EXPECT_EQ(queue.names.size(), 1u);
    EXPECT_EQ(StatRow("XZZ260300001").status, 5);
    EXPECT_EQ(settings->LastDokStatCheck, day + 0.6);
}

}  // namespace
}  // namespace app
