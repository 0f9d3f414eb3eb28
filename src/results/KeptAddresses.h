// The addresses a merge has written so far, for the question "was this line
// written before?". An exact, case-sensitive set of lines that answers in
// constant time and stays compact: each line is stored once in large blocks,
// followed by a CR, and an open-addressing table holds one 64-bit word per
// slot (a few bits of the hash plus the line's place). A million addresses
// take little more than their own bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace sorvane::results {

class KeptAddresses {
public:
    KeptAddresses();

    // Keeps the line unless an equal one is kept already; returns whether it
    // was new. The line must not contain a CR (lines are split at CR).
    bool insert(std::string_view line);
    std::size_t size() const { return count_; }

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };

    std::uint64_t store(std::string_view line);
    std::string_view lineAt(std::uint64_t place) const;
    bool equalsAt(std::uint64_t place, std::string_view line) const;
    void grow();

    std::vector<Block> blocks_;
    std::size_t currentBlock_ = 0; // where short lines go; long ones get a block of their own
    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
};

} // namespace sorvane::results
