// The addresses a merge has written so far, for the question "was this line
// written before?". An exact, case-sensitive set of lines that answers in
// constant time and stays compact: each line is stored once in large blocks,
// followed by a CR, and an open-addressing table holds one 64-bit word per
// slot (a few bits of the hash plus the line's place). A million addresses
// take little more than their own bytes.
#pragma once

#include "platform/LargeMemory.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace sorvane::results {

class KeptAddresses {
public:
    KeptAddresses();

    // Keeps the line unless an equal one is kept already; returns whether it
    // was new. The line must not contain a CR (lines are split at CR).
    bool insert(std::string_view line);

    // The same for many lines, in their order: added[i] tells whether
    // lines[i] was new. Faster than one insert after another, as the table
    // and stored lines that the next lines will look at are fetched from
    // memory while the current ones are compared.
    void insertEach(std::span<const std::string_view> lines, std::vector<char>& added);

    std::size_t size() const { return count_; }

private:
    struct Free {
        void operator()(void* p) const { platform::releaseLargeMemory(p); }
    };

    // Zero-filled 64-bit slots; a power of two of them.
    class SlotTable {
    public:
        explicit SlotTable(std::size_t count);
        std::uint64_t& operator[](std::size_t i) { return slots_.get()[i]; }
        const std::uint64_t& operator[](std::size_t i) const { return slots_.get()[i]; }
        std::size_t size() const { return size_; }

    private:
        std::unique_ptr<std::uint64_t, Free> slots_;
        std::size_t size_ = 0;
    };

    struct Block {
        std::unique_ptr<char, Free> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };

    bool insertHashed(std::string_view line, std::uint64_t hash);
    void prefetchSlot(std::uint64_t hash) const;
    void prefetchStoredLine(std::uint64_t hash) const;
    std::uint64_t store(std::string_view line);
    bool equalsAt(std::uint64_t place, std::string_view line) const;
    void grow();

    std::vector<Block> blocks_;
    std::size_t currentBlock_ = 0; // where short lines go; long ones get a block of their own
    SlotTable slots_;
    std::size_t count_ = 0;
    std::vector<std::uint64_t> batchHashes_;
};

} // namespace sorvane::results
