// The country table and its lookup.

#include "app/VelconConst.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/rtl/Text.h"

namespace app {
namespace {

TEST(GetCountryName, LooksUpCodesAsTheShopSendsThem) {
    struct Case {
        const char* code;
        const char* name;
        char region;
    };
    const Case cases[] = {
        {"276", "Deutschland", '0'},
        {"40", "Österreich", '1'},         // filled to three digits
        {" 040 ", "Österreich", '1'},      // blanks around it
        {"\t250\r\n", "Frankreich", '1'},  // control characters trimmed as blanks
        {"4", "Afghanistan", '2'},         // one digit: "004"
        {"7560", "Schweiz", '2'},          // longer codes: the first three characters
        {"191", "Kroatien", '1'},          // a member state since the table was first written
        {"826", "Großbritannien", '2'},    // no longer one
        {"196", "Zypern", '1'},
        {"578", "Norwegen", '2'},
        {"384", "Côte d´Ivoire", '2'},
        {"248", "Åland", '2'},
        {"", "<unbekannter LänderCode 000>", '2'},
        {"   ", "<unbekannter LänderCode 000>", '2'},
        {"999", "<unbekannter LänderCode 999>", '2'},
        {"DE", "<unbekannter LänderCode 0DE>", '2'},  // no letter codes: compared as text
        {"27", "<unbekannter LänderCode 027>", '2'},  // no prefix match on "276"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("code \"") + c.code + "\"");
        char region = 'x';
        std::string name = "vorher";
        GetCountryName(c.code, region, name);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(region, c.region);
    }
}

TEST(CountryTable, RowsAreConsistent) {
    std::set<std::string> codes, names, eu;
    int inland = 0;
    for (const TCountryRow& row : CountryTable) {
        const std::string code = row.Code;
        SCOPED_TRACE(code);
        ASSERT_EQ(code.size(), 3u);
        EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_TRUE(codes.insert(code).second) << "code twice";
        EXPECT_TRUE(names.insert(row.Name).second) << "name twice";
        // The address record stores the name in CP1252: every name must survive the way there.
        EXPECT_EQ(rtl::Cp1252ToUtf8(rtl::Utf8ToCp1252(row.Name)), row.Name);
        switch (row.Region) {
            case '0':
                ++inland;
                EXPECT_EQ(code, "276");
                break;
            case '1':
                eu.insert(code);
                break;
            default:
                EXPECT_EQ(row.Region, '2');
        }
        // Every row is the one the lookup finds for its code.
        char region = 'x';
        std::string name;
        GetCountryName(code, region, name);
        EXPECT_EQ(name, row.Name);
    }
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(kCountryCount));
    EXPECT_EQ(inland, 1);
    // The other member states of the European Union.
    const std::set<std::string> memberStates = {"040", "056", "100", "191", "196", "203", "208", "233", "246",
                                                "250", "300", "348", "372", "380", "428", "440", "442", "470",
                                                "528", "616", "620", "642", "703", "705", "724", "752"};
    EXPECT_EQ(eu, memberStates);
}

}  // namespace
}  // namespace app
