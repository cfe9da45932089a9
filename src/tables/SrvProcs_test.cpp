/*
 * Runs the search server client against a small local test server and checks both what it sends
 * and what it makes of the reply. The fixture makes every directory count as remote and shortens
 * the time-outs, then each test writes the settings file for the server it has just started. The
 * reply tests are tables of cases: a raw reply, whether it is accepted, and the numbers or nodes
 * that must come out.
 */
#include "tables/SrvProcs.h"

#include <gtest/gtest.h>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Forms.h"
#include "tables/SrvTestServer_testutil.h"
#include "tables/TestTables_testutil.h"
#include "ui/NbxTreeView.h"

namespace tables {
namespace {

using testing::ClosedPort;
using testing::Numbers;
using testing::SrvTestServer;

// Changes settings that hold for the whole process, the directory check and the time-outs, so
// TearDown must put both back for the tests that follow.
class SrvProcsTest : public testing::TablesTest {
  protected:
    void SetUp() override {
        TablesTest::SetUp();
        previous_ = SetRemoteDirTest([](const std::string&) { return true; });
        // Short waits keep the refusal cases quick: 300 ms without bytes or 1500 ms for a whole
        // reply. Clients made after this call start with them.
        SetSrvTimeouts(1000, 300, 1500);
    }
    void TearDown() override {
        SetRemoteDirTest(std::move(previous_));
        SetSrvTimeouts(5000, 10000);
        TablesTest::TearDown();
    }
    std::string SrvIni() const { return runtime::Suite().DirEntry(runtime::deLager) + "Srv.ini"; }
    void WriteSrvIni(const std::string& text) const { rtl::WriteFileAtomic(SrvIni(), text); }
    // The section line and the odd spelling of "host" and "PORT" are deliberate input: the reader
    // must skip the one and ignore the case of the others.
    void ServeOn(int port, const std::string& dirId = "LAGER-7") const {
        WriteSrvIni("[Server]\r\nhost=127.0.0.1\r\nPORT=" + std::to_string(port) + "\r\nDirID=" + dirId +
                    "\r\n");
    }
    TRemoteDirTest previous_;
};

TEST_F(SrvProcsTest, SettingsFileDecidesWhetherAndWhereTheServerIsAsked) {
    EXPECT_FALSE(IsServerAvailable(runtime::deLager));  // no file
    // An empty host is enough for IsServerAvailable, which looks only for the file, but not for
    // ConnectToServer.
    WriteSrvIni("Host=\r\nPort=1\r\n");
    EXPECT_TRUE(IsServerAvailable(runtime::deLager));
    TNbxTcpClient client;
    // Starts with a text so that the check below shows the id being cleared on failure.
    std::string dirId = "alt";
    EXPECT_FALSE(client.ConnectToServer(runtime::deLager, dirId));
    EXPECT_EQ(dirId, "");
    EXPECT_TRUE(rtl::FileExists(SrvIni()));  // an empty host leaves the file

    // Nobody listens: the file goes, and the directory counts as not served.
    ServeOn(ClosedPort());
    EXPECT_FALSE(client.ConnectToServer(runtime::deLager, dirId));
    EXPECT_FALSE(rtl::FileExists(SrvIni()));
    EXPECT_FALSE(IsServerAvailable(runtime::deLager));

    SrvTestServer server(0, "");
    ServeOn(server.Port(), "LAGER-7");
    EXPECT_TRUE(client.ConnectToServer(runtime::deLager, dirId));
    EXPECT_EQ(dirId, "LAGER-7");
    EXPECT_EQ(client.RemotePort, std::to_string(server.Port()));
    // Without a port line the default applies. The result of the connect is not checked, as it
    // depends on what listens on that port; RemotePort is set before the attempt.
    WriteSrvIni("Host=127.0.0.1\r\n");
    client.SetTimeouts(200, 200);
    client.ConnectToServer(runtime::deLager, dirId);
    EXPECT_EQ(client.RemotePort, "19061");

    // A directory on a local disk is never served.
    SetRemoteDirTest(nullptr);
    ServeOn(server.Port());
    EXPECT_FALSE(IsServerAvailable(runtime::deLager));
}

// Each case sends a real query first, so the request lines are checked along with the reply.
TEST_F(SrvProcsTest, FullTextRepliesAndTheirRefusal) {
    struct Case {
        const char* what;
        std::string reply;
        bool stall;
        std::uint32_t records;  // of the table asked
        bool accepted;
        std::vector<std::uint32_t> numbers;
    };
    // Numbers read before a refusal must not survive it: in the cut-off case 17 arrives whole,
    // then two bytes of the next number, and the result is empty. In the last case the fifth
    // number exceeds the 4 records.
    const Case cases[] = {
        {"ended by 0", Numbers({17, 42, 0, 99}), false, 100, true, {17, 42}},
        {"ended by closing", Numbers({17, 42}), false, 100, true, {17, 42}},
        {"ended by a negative value", Numbers({3, -1}), false, 100, true, {3}},
        {"numbers past the table are ignored", Numbers({5, 5000, 7, 0}), false, 100, true, {5, 7}},
        {"a number cut off", Numbers({17}) + std::string("\x2a\x00", 2), false, 100, false, {}},
        {"a server that stops answering", Numbers({17}), true, 100, false, {}},
        {"more numbers than the table has records", Numbers({1, 2, 1, 2, 1, 2}), false, 4, false, {}},
    };
    for (const Case& c : cases) {
        SrvTestServer server(4, c.reply, c.stall);
        ServeOn(server.Port());
        TNbxTcpClient client;
        // The whole-reply bound goes back to its default of 60 s here, so the server that stops
        // answering is refused by the 300 ms wait.
        client.SetTimeouts(1000, 300);
        ASSERT_TRUE(client.SendFTSQuery(runtime::deLager, "ARTIKEL.TS1", "SCHRAUBE* M8")) << c.what;
        std::vector<std::uint32_t> got;
        EXPECT_EQ(ReceiveRecordNumbers(client, c.records, got), c.accepted) << c.what;
        EXPECT_EQ(got, c.numbers) << c.what;
        client.Disconnect();
        EXPECT_EQ(server.Request(),
                  (std::vector<std::string>{"FTS_QUERY", "LAGER-7", "ARTIKEL.TS1", "SCHRAUBE* M8"}))
            << c.what;
    }
    TNbxTcpClient client;
    EXPECT_FALSE(client.SendFTSQuery(runtime::deLager, "", "x"));
    EXPECT_FALSE(client.SendFTSQuery(runtime::deLager, "A.TS1", ""));
}

// A flat picture of one node. The path shows the nesting, so a plain vector comparison also
// catches a node under the wrong parent.
struct TreeNodeText {
    std::string path;  // captions from the root, joined by "/"
    std::string info;
    std::intptr_t data;
    int image;
    bool operator==(const TreeNodeText&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TreeNodeText& n) {
    return os << n.path << " [" << n.info << "," << n.data << "," << n.image << "]";
}

// Lists the nodes in tree order, not in the order they arrived: G11 comes after G2 in the first
// reply but is listed before it, under G1.
std::vector<TreeNodeText> Nodes(const ui::TNbxTreeView& tree) {
    std::vector<TreeNodeText> out;
    for (ui::TNbxTreeNode* n = tree.GetFirstNode(); n; n = ui::TNbxTreeView::GetNext(n)) {
        std::string path = n->Text();
        for (ui::TNbxTreeNode* p = n->Parent(); p; p = p->Parent())
            path = p->Text() + "/" + path;
        out.push_back({path, n->Info(), reinterpret_cast<std::intptr_t>(n->Data()), n->ImageIndex});
    }
    return out;
}

TEST_F(SrvProcsTest, GroupTreeRepliesBecomeNodes) {
    struct Case {
        const char* what;
        std::string reply;
        bool result;
        std::vector<TreeNodeText> nodes;
    };
    // A reply that ends early still counts as sound and keeps its nodes: in the first case the
    // empty line stops the reading, so G3 is missing. A refused one loses them all, even the valid
    // A before the broken line.
    const Case cases[] = {
        {"two roots, a parent line and a quoted caption",
         "C G1;11;U;Schrauben\r\nC G2;12;F;Free;x\r\nP G1\r\nC G11;13;1;\"A;B\"\r\n\r\nC G3;14;U;danach\r\n",
         true,
         {{"Schrauben", "G1", 11, 0}, {"Schrauben/A;B", "G11", 13, 1}, {"Free", "G2", 12, 5}}},
        {"doubled quotes and an unknown kind",
         "C K;x;Q;\"Maß \"\"8\"\" mm\"\r\n",
         true,
         {{"Maß \"8\" mm", "K", 0, -1}}},
        {"a parent that lies before the current one ends the reading",
         "C A;1;U;a\r\nC B;2;U;b\r\nP B\r\nC B1;3;M;b1\r\nP A\r\nC A1;4;L;a1\r\n",
         true,
         {{"a", "A", 1, 0}, {"b", "B", 2, 0}, {"b/b1", "B1", 3, 2}}},
        {"a line of another kind ends the reply",
         "C A;1;J;a\r\nX\r\nC B;2;U;b\r\n",
         true,
         {{"a", "A", 1, 4}}},
        {"a child line without its fields is refused", "C A;1;U;a\r\nC B;2\r\n", false, {}},
        {"an overlong line is refused", "C A;1;U;" + std::string(5000, 'x') + "\r\n", false, {}},
    };
    // Called before the tree is made, since Qt widgets need an application object first.
    vcl::Application();
    // Shared by all cases, so each one also shows that the nodes of the case before are cleared.
    ui::TNbxTreeView tree(nullptr);
    for (const Case& c : cases) {
        SrvTestServer server(3, rtl::Utf8ToCp1252(c.reply));
        ServeOn(server.Port(), "L1");
        EXPECT_EQ(FillGroupTreeFromServer(&tree, "ART=\"M\"", 0), c.result) << c.what;
        EXPECT_EQ(Nodes(tree), c.nodes) << c.what;
        EXPECT_EQ(server.Request(), (std::vector<std::string>{"MLJGRP_TREE", "L1", "ART=\"M\""})) << c.what;
    }

    // An empty filter is an empty line; SelectData selects the node of that record.
    SrvTestServer server(3, "C A;1;U;a\r\nC B;2;U;b\r\n");
    // The empty DirID must still go out as a line of its own, or the server would take the filter
    // for it.
    ServeOn(server.Port(), "");
    EXPECT_TRUE(FillGroupTreeFromServer(&tree, "", 2));
    EXPECT_EQ(server.Request(), (std::vector<std::string>{"MLJGRP_TREE", "", ""}));
    ASSERT_NE(tree.Selected(), nullptr);
    EXPECT_EQ(tree.Selected()->Info(), "B");

    // No server: false and an empty tree.
    ServeOn(ClosedPort());
    EXPECT_FALSE(FillGroupTreeFromServer(&tree, "", 0));
    EXPECT_EQ(tree.Count(), 0);
    // A null tree is turned down before any connection is tried.
    EXPECT_FALSE(FillGroupTreeFromServer(nullptr, "", 0));
    EXPECT_EQ(GroupImageIndex(""), -1);
    EXPECT_EQ(GroupImageIndex("M7"), 2);
}

// A reply that never ends is cut at the bound of the whole reply, however busy the server keeps
// the line; a line break in a request's text would add lines of its own, so nothing is sent.
TEST_F(SrvProcsTest, EndlessRepliesAndLineBreaksInTheRequestAreRefused) {
    {
        // Numbers above the 100 records are skipped, so the list never grows and its size limit
        // cannot end the loop. Only the 1500 ms bound from SetUp does, as this client keeps the
        // fixture's time-outs.
        SrvTestServer server(4, "", false, Numbers({5000, 6000}));  // numbers past the table only
        ServeOn(server.Port());
        TNbxTcpClient client;
        ASSERT_TRUE(client.SendFTSQuery(runtime::deLager, "ARTIKEL.TS1", "SCHRAUBE"));
        std::vector<std::uint32_t> got;
        EXPECT_FALSE(ReceiveRecordNumbers(client, 100, got));
        EXPECT_TRUE(got.empty());
    }
    vcl::Application();
    ui::TNbxTreeView tree(nullptr);
    {
        // Each repeated "P G1" finds the current parent again, so the reading goes on until the
        // time bound refuses the reply and the node of G1 is removed.
        SrvTestServer server(3, "C G1;1;U;a\r\n", false, "P G1\r\n");
        ServeOn(server.Port());
        EXPECT_FALSE(FillGroupTreeFromServer(&tree, "", 0));
        EXPECT_EQ(tree.Count(), 0);
    }

    SrvTestServer server(4, Numbers({1, 0}));
    ServeOn(server.Port());
    TNbxTcpClient client;
    EXPECT_FALSE(client.SendFTSQuery(runtime::deLager, "ARTIKEL.TS1", "SCHRAUBE\r\nMLJGRP_TREE"));
    EXPECT_FALSE(client.SendFTSQuery(runtime::deLager, "ARTIKEL.TS1\n", "SCHRAUBE"));
    EXPECT_FALSE(FillGroupTreeFromServer(&tree, "ART=\"M\"\r\nP G1", 0));
    // Counted after all three calls: the line breaks are found before a connection is opened, so
    // the server sees none.
    EXPECT_EQ(server.Connections(), 0);
}

}  // namespace
}  // namespace tables
