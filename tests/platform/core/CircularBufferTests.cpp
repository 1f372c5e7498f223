// The ring buffer: overwriting when full, order after wrapping, insertion,
// removal, resizing, and the errors for bad capacities, indexes and an
// empty dequeue.
#include "platform/core/CircularBuffer.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tanglo {
namespace {

using Buffer = CircularBuffer<std::string>;
using Strings = std::vector<std::string>;

// Runs short scripts of operations on a CircularBuffer and compares what is left, from oldest to
// newest, with an expected list. In the main table each case gets its own buffer and its `act`
// changes it; the loop then checks what the operations returned, the contents by iterator and by
// index, the count and the capacity. Fill does the enqueuing and Contents the reading back. A
// second table holds the calls that must throw, and small tests cover searching and a buffer of
// bools.
Strings Contents(const Buffer& b) {
    Strings out;
    for (const auto& s : b) out.push_back(s);
    return out;
}

// Enqueues each item, returning what each Enqueue handed back ("-" for the
// empty value).
std::string Fill(Buffer& b, const Strings& items) {
    std::string returned;
    for (auto& i : items) {
        std::string r = b.Enqueue(i);
        returned += r.empty() ? "-" : r;
    }
    return returned;
}

// `returned` has one mark per Enqueue: "---1" means that three calls pushed nothing out and the
// fourth pushed out "1".
TEST(CircularBufferTest, Operations) {
    struct Case {
        const char* name;
        int capacity;
        std::function<std::string(Buffer&)> act;  // returns what the operations handed back
        Strings contents;
        std::string returned;
        int capacityAfter;
    } cases[] = {
        {"a full buffer overwrites its oldest and returns it",
         3,
         [](Buffer& b) {
             return Fill(b, {"1", "2", "3", "4"});
         },
         {"2", "3", "4"},
         "---1",
         3},
        {"insert in the middle",
         5,
         [](Buffer& b) {
             Fill(b, {"a", "b", "c"});
             b.Insert(1, "x");
             return std::string();
         },
         {"a", "x", "b", "c"},
         "",
         5},
        {"insert at Count enqueues",
         3,
         [](Buffer& b) {
             Fill(b, {"a"});
             // An index equal to Count is valid for inserting, though not for reading or removing.
             b.Insert(1, "x");
             return std::string();
         },
         {"a", "x"},
         "",
         3},
        {"insert into a full buffer drops the oldest",
         3,
         [](Buffer& b) {
             Fill(b, {"a", "b", "c"});
             // With room, the result would be a, x, b, c. The oldest of these has to go, so "x"
             // ends up at index 0 and not at the 1 that was asked for.
             b.Insert(1, "x");
             return std::string();
         },
         {"x", "b", "c"},
         "",
         3},
        {"insert at 0 into a full buffer: the new oldest drops at once",
         3,
         [](Buffer& b) {
             Fill(b, {"a", "b", "c"});
             // Here "x" would be the oldest of the four, so it is the one dropped and the buffer
             // looks untouched.
             b.Insert(0, "x");
             return std::string();
         },
         {"a", "b", "c"},
         "",
         3},
        {"insert into a wrapped buffer",
         4,
         [](Buffer& b) {
             Fill(b, {"1", "2", "3", "4", "5"});
             // Five items in four slots leave 2 to 5, stored across the end of the array. Taking
             // out "2" frees a slot, so the insertion drops nothing.
             b.Dequeue();
             b.Insert(1, "x");
             return std::string();
         },
         {"3", "x", "4", "5"},
         "",
         4},
        {"shrinking keeps the oldest",
         5,
         [](Buffer& b) {
             Fill(b, {"1", "2", "3", "4"});
             // Shrinking drops the newest items, 3 and 4, whereas overwriting drops the oldest.
             // The next Enqueue then finds a full buffer of 1 and 2 and returns "1".
             b.SetCapacity(2);
             return b.Enqueue("5");
         },
         {"2", "5"},
         "1",
         2},
        {"growing a wrapped buffer keeps the order",
         3,
         [](Buffer& b) {
             Fill(b, {"1", "2", "3", "4"});
             // The buffer holds 2, 3, 4 out of storage order. Two more fit after growing, and "7"
             // pushes out "2", which proves that the oldest is still known.
             b.SetCapacity(5);
             return Fill(b, {"5", "6", "7"});
         },
         {"3", "4", "5", "6", "7"},
         "--2",
         5},
        {"setting the same capacity changes nothing",
         3,
         [](Buffer& b) {
             Fill(b, {"1", "2", "3", "4"});
             // The buffer stays full with 2, 3, 4, so the next Enqueue must return "2".
             b.SetCapacity(3);
             return b.Enqueue("5");
         },
         {"3", "4", "5"},
         "2",
         3},
        {"dequeue takes the oldest and frees its slot",
         3,
         [](Buffer& b) {
             Fill(b, {"1", "2", "3"});
             std::string d = b.Dequeue();
             // "4" takes the freed slot and pushes nothing out; "5" finds the buffer full again
             // and returns "2". With the dequeued "1" in front, that makes "1-2".
             return d + Fill(b, {"4", "5"});
         },
         {"3", "4", "5"},
         "1-2",
         3},
        {"remove in the middle",
         5,
         [](Buffer& b) {
             Fill(b, {"a", "b", "c", "d"});
             b.RemoveAt(1);
             return std::string();
         },
         {"a", "c", "d"},
         "",
         5},
        {"remove the oldest and the newest of a wrapped buffer",
         3,
         [](Buffer& b) {
             Fill(b, {"1", "2", "3", "4", "5"});
             b.RemoveAt(0);
             // Positions close up after a removal: 3, 4, 5 has become 4, 5, so the newest is now
             // at index 1.
             b.RemoveAt(1);
             return Fill(b, {"6"});
         },
         {"4", "6"},
         "-",
         3},
        {"clear forgets everything and nothing counts as pushed out",
         3,
         [](Buffer& b) {
             Fill(b, {"1", "2", "3"});
             b.Clear();
             // Had the old strings stayed in their slots and been handed back, this would read
             // "12" and not "--".
             return Fill(b, {"a", "b"});
         },
         {"a", "b"},
         "--",
         3},
        {"indexer writes through",
         3,
         [](Buffer& b) {
             Fill(b, {"1", "2", "3", "4"});
             // Indexes count from the oldest item, not from the start of the storage: the buffer
             // holds 2, 3, 4, so this replaces "3".
             b[1] = "y";
             return b[0] + b[1] + b[2];
         },
         {"2", "y", "4"},
         "2y4",
         3},
        {"capacity 0 ignores enqueues",
         0,
         [](Buffer& b) {
             // A refused item isn't handed back; the caller gets the empty value.
             return Fill(b, {"a", "b"});
         },
         {},
         "--",
         0},
        {"shrinking to 0 empties",
         2,
         [](Buffer& b) {
             Fill(b, {"a", "b"});
             b.SetCapacity(0);
             return Fill(b, {"c"});
         },
         {},
         "-",
         0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Buffer b(c.capacity);
        // Has to come first, since `act` makes the changes that the checks below look at.
        EXPECT_EQ(c.act(b), c.returned);
        EXPECT_EQ(Contents(b), c.contents);
        EXPECT_EQ(b.Count(), static_cast<int>(c.contents.size()));
        EXPECT_EQ(b.Capacity(), c.capacityAfter);
        for (int i = 0; i < b.Count(); ++i)
            EXPECT_EQ(b[i], c.contents[static_cast<size_t>(i)]) << "index " << i;
    }
}

TEST(CircularBufferTest, IndexOfFindsTheFirstMatchFromTheOldest) {
    Buffer b(3);
    // After "x" is overwritten, "a" is at both 0 and 2, so the search has to start at the oldest
    // to answer 0.
    Fill(b, {"x", "a", "b", "a"});  // holds a, b, a
    EXPECT_EQ(b.IndexOf("a"), 0);
    EXPECT_EQ(b.IndexOf("b"), 1);
    EXPECT_EQ(b.IndexOf("x"), -1) << "overwritten elements are gone";
}

// Every case starts with two items and room for four. Index 2 is thus the first that can't be read
// or removed, and 3 the first that can't be inserted at.
TEST(CircularBufferTest, Errors) {
    enum class Kind { OutOfRange, InvalidOperation };
    struct Case {
        const char* name;
        std::function<void(Buffer&)> act;
        Kind kind;
        std::string message;
    } cases[] = {
        {"negative capacity", [](Buffer&) { Buffer bad(-1); }, Kind::OutOfRange,
         "capacity: must be positive"},
        {"negative new capacity", [](Buffer& b) { b.SetCapacity(-1); }, Kind::OutOfRange,
         "value: must be positive"},
        {"dequeue from empty",
         [](Buffer& b) {
             b.Dequeue();
             b.Dequeue();
             // The first two calls empty the buffer; this one throws.
             b.Dequeue();
         },
         Kind::InvalidOperation, "queue exhausted"},
        {"dequeue after clear",
         [](Buffer& b) {
             b.Clear();
             b.Dequeue();
         },
         Kind::InvalidOperation, "queue exhausted"},
        {"index at Count", [](Buffer& b) { (void)b[2]; }, Kind::OutOfRange, "index"},
        {"negative index", [](Buffer& b) { (void)b[-1]; }, Kind::OutOfRange, "index"},
        {"insert past Count", [](Buffer& b) { b.Insert(3, "z"); }, Kind::OutOfRange, "index"},
        {"insert below 0", [](Buffer& b) { b.Insert(-1, "z"); }, Kind::OutOfRange, "index"},
        {"remove at Count", [](Buffer& b) { b.RemoveAt(2); }, Kind::OutOfRange, "index"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Buffer b(4);
        Fill(b, {"a", "b"});
        // std::out_of_range derives from std::logic_error, so its handler must stay first, or the
        // general one would catch both kinds.
        try {
            c.act(b);
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(c.kind, Kind::OutOfRange);
            // Checks only that the message starts this way, whereas the other kind of error is
            // compared whole.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        } catch (const std::logic_error& e) {
            EXPECT_EQ(c.kind, Kind::InvalidOperation);
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The other kind is left out because its cases empty the buffer themselves before the call
        // that throws.
        if (c.kind == Kind::OutOfRange) {
            EXPECT_EQ(Contents(b), (Strings{"a", "b"})) << "a refused call changes nothing";
        }
    }
}

// std::vector<bool> packs its bits and hands out proxies in place of bool references, so a buffer
// built on it could fail to compile here or lose the write through the indexer.
TEST(CircularBufferTest, HoldsBools) {
    CircularBuffer<bool> flags(2);
    flags.Enqueue(true);
    flags.Enqueue(false);
    flags[1] = true;
    EXPECT_TRUE(flags[0]);
    EXPECT_TRUE(flags[1]);
    // Both slots hold true by now. The empty value of a bool is false, so a true result can't be
    // mistaken for it.
    EXPECT_TRUE(flags.Enqueue(false)) << "the pushed-out oldest";
}

}  // namespace
}  // namespace tanglo
