// What every document read gives, the fake's and the web view's alike, for a
// small page described once (Page): the values, "not there" for what the
// page does not hold, and a failure, never "nothing there", for what it
// holds but cannot be read.
#pragma once

#include "contract/Page.h"
#include "platform/Browser.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace sorvane::contract {

// World must supply a static ready() and a loadPage that builds the Page and returns a document it
// keeps, or null on failure.
template <class World> class DocumentContract : public testing::Test {
protected:
    void SetUp() override {
        if (!World::ready()) {
            GTEST_SKIP() << "no display";
        }
    }
    platform::IDocument& load(const Page& page) {
        platform::IDocument* document = world_.loadPage(page);
        if (!document) {
            // Throwing ends the test as a reported failure instead of letting it dereference null.
            throw std::runtime_error("the page did not load");
        }
        return *document;
    }

    World world_;
};

TYPED_TEST_SUITE_P(DocumentContract);

TYPED_TEST_P(DocumentContract, ElementsAreReadByIdAndAMissingOneIsNotThere) {
    Page page;
    page.elements = {{"groupTit", "测试群 (50)"}, {"lines", "第一行\n第二行"}, {"empty", ""}};
    auto& document = this->load(page);
    // Every element must read back exactly, including the one with a line break and the one with
    // empty text.
    for (const auto& [id, text] : page.elements) {
        SCOPED_TRACE(id);
        const auto read = document.elementText(id);
        ASSERT_TRUE(read.hasValue());
        EXPECT_EQ(read.value(), text);
    }
    EXPECT_TRUE(document.elementText("groupTitle").notThere());
    // An empty id is not there; it is neither an error nor an empty value.
    EXPECT_TRUE(document.elementText("").notThere());
    // An id holding quotes and script must be matched as plain text, so it finds nothing.
    EXPECT_TRUE(document.elementText("x\"); throw 1; (\"").notThere()) << "an id is data, never script";
}

TYPED_TEST_P(DocumentContract, TheBodyTextIsThePagesText) {
    Page page;
    page.bodyText = "请先登录 QQ 群";
    auto& document = this->load(page);
    const auto body = document.bodyText();
    ASSERT_TRUE(body.hasValue());
    EXPECT_EQ(body.value(), page.bodyText);
}

TYPED_TEST_P(DocumentContract, TheScrollHeightIsThePagesHeightAndScrollingIsTaken) {
    Page page;
    page.bodyText = "x";
    page.heightPx = 5000;
    auto& document = this->load(page);
    const auto height = document.scrollHeight();
    ASSERT_TRUE(height.hasValue());
    EXPECT_EQ(height.value(), 5000);
    // scrollWindowTo reports whether the scroll was taken, both halfway down and back at the top.
    EXPECT_TRUE(document.scrollWindowTo(0, 2500));
    EXPECT_TRUE(document.scrollWindowTo(0, 0));
}

TYPED_TEST_P(DocumentContract, TablesAreReadCellByCellAndTheirMemberRowsCounted) {
    Page page;
    page.tables = {
        {{"", "成员", "群名片", "QQ号"}, {"1", "张三", "", "10001"}, {"2", "李四 😀", "a<b>&c", "10002"}},
        {{"header"}, {}, {"only"}},
    };
    auto& document = this->load(page);
    const auto tables = document.tables();
    ASSERT_TRUE(tables.hasValue());
    // The snapshot must match cell for cell, including the empty second row and the text with
    // markup characters.
    EXPECT_EQ(tables.value(), page.tables);
    const auto rows = document.memberRowCount();
    ASSERT_TRUE(rows.hasValue());
    // The first table has 2 rows after its header and the second has 2 (the empty row and "only"),
    // giving 4.
    EXPECT_EQ(rows.value(), 4) << "each table's rows after its header";
}

TYPED_TEST_P(DocumentContract, APageWithoutTablesHasAnEmptySnapshotAndNoMemberRows) {
    Page page;
    page.bodyText = "没有表格";
    auto& document = this->load(page);
    const auto tables = document.tables();
    ASSERT_TRUE(tables.hasValue());
    EXPECT_TRUE(tables.value().empty());
    // A page with no tables gives a count of 0 as a value, not as not-there.
    EXPECT_EQ(document.memberRowCount(), platform::PageRead<long long>(0));
}

TYPED_TEST_P(DocumentContract, ACellThatCannotBeReadFailsTheSnapshot) {
    Page page;
    page.tables = {{{"h1", "h2"}, {"1", "secret"}, {"2", "x"}}};
    // Table 0, row 1, cell 1: the cell "secret".
    page.unreadableCell = std::vector<std::size_t>{0, 1, 1};
    auto& document = this->load(page);
    const auto tables = document.tables();
    ASSERT_TRUE(tables.failed());
    EXPECT_EQ(tables.failure(), platform::ReadFailure::Unreadable);
    // Rows after the header are still 2, because counting succeeds where reading a cell fails.
    EXPECT_EQ(document.memberRowCount(), platform::PageRead<long long>(2)) << "counting reads no cell";
}

// Every test above must be listed here for the suite to instantiate.
REGISTER_TYPED_TEST_SUITE_P(DocumentContract, ElementsAreReadByIdAndAMissingOneIsNotThere,
                            TheBodyTextIsThePagesText, TheScrollHeightIsThePagesHeightAndScrollingIsTaken,
                            TablesAreReadCellByCellAndTheirMemberRowsCounted,
                            APageWithoutTablesHasAnEmptySnapshotAndNoMemberRows,
                            ACellThatCannotBeReadFailsTheSnapshot);

} // namespace sorvane::contract
