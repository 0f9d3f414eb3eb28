#include "results/KeptAddresses.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>

namespace sorvane::results {
namespace {

TEST(KeptAddresses, ExactComparisonOfWholeLines) {
    KeptAddresses kept;
    EXPECT_TRUE(kept.insert("a@qq.com"));
    EXPECT_FALSE(kept.insert("a@qq.com"));
    // Letter case, a trailing blank, a prefix or an extension are other lines.
    for (const char* other : {"A@qq.com", "a@qq.com ", "a@qq.co", "a@qq.comm", " a@qq.com", ""}) {
        EXPECT_TRUE(kept.insert(other)) << '"' << other << '"';
        EXPECT_FALSE(kept.insert(other)) << '"' << other << '"';
    }
    EXPECT_EQ(kept.size(), 7u);
}

TEST(KeptAddresses, AgreesWithAPlainSetOverManyLinesOfAnyLength) {
    // Enough lines to grow the table and the storage many times; lengths up
    // to a few thousand bytes, plus lines long enough to need blocks of their
    // own, with repeats of every kind.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> shortLength(0, 24);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::string> distinct;
    for (int i = 0; i < 60000; ++i) {
        std::string line(static_cast<std::size_t>(i % 1000 == 0 ? 3000 : shortLength(random)), '\0');
        for (char& ch : line) {
            ch = static_cast<char>(byte(random));
            if (ch == '\r')
                ch = 'r';
        }
        distinct.push_back(std::move(line));
    }
    distinct.push_back(std::string(9 << 20, 'x'));
    distinct.push_back(std::string(9 << 20, 'x') + "y");

    // Half the lines one at a time, half in batches of any size (repeats
    // inside one batch included), all checked against a plain set.
    KeptAddresses kept;
    std::unordered_set<std::string> reference;
    std::uniform_int_distribution<std::size_t> pick(0, distinct.size() - 1);
    std::uniform_int_distribution<std::size_t> batchSize(0, 300);
    std::vector<std::string_view> batch;
    std::vector<char> added;
    std::size_t inserted = 0;
    while (inserted < 200000) {
        const bool single = inserted % 2 == 0;
        batch.clear();
        for (std::size_t k = single ? 1 : batchSize(random); k > 0; --k, ++inserted) {
            batch.push_back(inserted < distinct.size() ? distinct[inserted] : distinct[pick(random)]);
        }
        if (single) {
            added.assign(1, kept.insert(batch[0]) ? 1 : 0);
        } else {
            kept.insertEach(batch, added);
        }
        ASSERT_EQ(added.size(), batch.size());
        for (std::size_t k = 0; k < batch.size(); ++k) {
            ASSERT_EQ(added[k] != 0, reference.insert(std::string(batch[k])).second) << "line " << inserted;
        }
    }
    EXPECT_EQ(kept.size(), reference.size());
}

} // namespace
} // namespace sorvane::results
