/*
 * Checks two owning object lists: CObjectList, held in a std::list, and CLinkedObjectList, linked
 * through its elements. One typed suite holds both to the same expectations, and CObjectVector has
 * tests of its own. Elements are passed in as unique_ptr; Take and TakeAt hand ownership back,
 * while DeleteAt and RemoveAll delete. Serialize writes a count and the elements through a
 * CArchive that numbers classes and objects, so a class name or a repeated object is written only
 * once. Reading appends to the elements already held. Stored and Hex build the byte streams that
 * are compared.
 */
#include "ArchiveTestClasses.h"
#include "platform/ObjectVector.h"

#include <gtest/gtest.h>

using namespace ArchiveTest;

namespace {

// Works for every list kind, since iterating any of them yields CSymbolNode pointers.
template <class List> QStringList Names(const List& list) {
    QStringList names;
    for (const CSymbolNode* symbol : list)
        names << symbol->name;
    return names;
}

std::unique_ptr<CSymbolNode> Symbol(const char* name) {
    return std::make_unique<CSymbolNode>(name, 0);
}

// The list held in a std::list and the one linked through its elements behave alike.
template <class List> class ObjectListTest : public testing::Test {};
using ListKinds = testing::Types<CObjectList<CSymbolNode>, CLinkedObjectList<CSymbolNode>>;
TYPED_TEST_SUITE(ObjectListTest, ListKinds);

} // namespace

TYPED_TEST(ObjectListTest, AddsInsertsAndFindsByPositionAndIndex) {
    TypeParam list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHead(), nullptr);
    // AddTail returns the raw pointer of the element it now owns, which is later used to find it.
    CSymbolNode* b = list.AddTail(Symbol("b"));
    list.AddHead(Symbol("a"));
    list.AddTail(Symbol("d"));
    auto positionOfB = list.Find(b);
    // Starting from a, b, d: c goes after b, then 0 goes before a, then e goes after index
    // GetCount() - 1, that is 4, which is d, giving 0 a b c d e.
    list.InsertAfter(positionOfB, Symbol("c"));
    list.InsertBefore(list.begin(), Symbol("0"));
    list.InsertAfter(list.FindIndex(list.GetCount() - 1), Symbol("e"));

    EXPECT_EQ(Names(list), QStringList({"0", "a", "b", "c", "d", "e"}));
    EXPECT_EQ(list.GetCount(), 6);
    // The position of b taken before four inserts still points at b.
    EXPECT_EQ(*positionOfB, b) << "a position stays valid while other elements come and go";
    EXPECT_EQ(list.GetAt(2), b);
    // Indexes outside 0 to 5 give nullptr, and FindIndex gives end().
    EXPECT_EQ(list.GetAt(6), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetHead()->name, "0");
    EXPECT_EQ(list.GetTail()->name, "e");
    EXPECT_EQ(list.FindIndex(6), list.end());
    CSymbolNode stranger;
    EXPECT_EQ(list.Find(&stranger), list.end());
}

TYPED_TEST(ObjectListTest, RemovesWithAndWithoutDeleting) {
    TypeParam list;
    list.AddTail(Symbol("a"));
    CSymbolNode* b = list.AddTail(Symbol("b"));
    list.AddTail(Symbol("c"));
    list.AddTail(Symbol("d"));

    // Take removes b from the list without deleting it; a second Take of the same pointer finds
    // nothing and returns null.
    std::unique_ptr<CSymbolNode> taken = list.Take(b);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(list.Take(b), nullptr) << "no longer in the list";
    std::unique_ptr<CSymbolNode> head = list.TakeAt(list.begin());
    EXPECT_EQ(head->name, "a");
    // Deletes d, the tail; a and b were already taken, so only c is left.
    list.DeleteAt(list.Find(list.GetTail()));
    EXPECT_EQ(Names(list), QStringList({"c"}));

    // Handing taken back makes the list its owner, so RemoveAll deletes it together with c.
    list.AddHead(std::move(taken));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}

TYPED_TEST(ObjectListTest, StoresCountAndTaggedElementsAndKeepsARepeatedObjectOnce) {
    CSymbolNode x0(QStringLiteral("X0"), 1);
    CSystemSymbol sm(QStringLiteral("SM"), 2, 0x80);
    // The written objects are x0, sm, x0 again and a null; reading yields only X0 and SM, so the
    // repeat and the null add no element.
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar.WriteCount(4);
        ar.WriteObject(&x0);
        ar.WriteObject(&sm);
        ar.WriteObject(&x0);
        ar.WriteObject(nullptr);
    });
    // Numbers: 1 class CSymbolNode, 2 "X0", 3 class CSystemSymbol, 4 "SM".
    const QByteArray expected = Hex("0400") + Hex("ffff 0000 0b00") + QByteArray("CSymbolNode") +
                                Hex("ff fe ff 02 5800 3000 0100") + Hex("ffff 0000 0d00") +
                                QByteArray("CSystemSymbol") + Hex("ff fe ff 02 5300 4d00 0200 80") + Hex("0200 0000");
    // Hex text is compared so that a mismatch prints readable bytes.
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    TypeParam list;
    list.Serialize(ar);
    EXPECT_EQ(Names(list), QStringList({"X0", "SM"}));
    // template is required because the list's type depends on TypeParam.
    ASSERT_TRUE(list.GetTail()->template IsKindOf<CSystemSymbol>());
    EXPECT_EQ(static_cast<CSystemSymbol*>(list.GetTail())->flags, 0x80);
}

TYPED_TEST(ObjectListTest, ListsInOneArchiveShareTheClassNumbers) {
    TypeParam first;
    first.AddTail(Symbol("a"));
    TypeParam second;
    second.AddTail(Symbol("b"));
    second.AddTail(std::make_unique<CSystemSymbol>("c", 3, 1));
    // Both lists go to one archive with a string between them, so the numbers go on from the first
    // list into the second.
    const QByteArray bytes = Stored([&](CArchive& ar) {
        first.Serialize(ar);
        ar << QStringLiteral("between");
        second.Serialize(ar);
    });
    // Numbers: 1 class CSymbolNode, 2 "a", 3 "b" (class 1 again), 4 class CSystemSymbol, 5 "c".
    const QByteArray expected = Hex("0100 ffff 0000 0b00") + QByteArray("CSymbolNode") + Hex("ff fe ff 01 6100 0000") +
                                Hex("ff fe ff 07") + Utf16(QStringLiteral("between")) + Hex("0200 0180") +
                                Hex("ff fe ff 01 6200 0000") + Hex("ffff 0000 0d00") + QByteArray("CSystemSymbol") +
                                Hex("ff fe ff 01 6300 0300 01");
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    TypeParam readFirst;
    TypeParam readSecond;
    readFirst.Serialize(ar);
    // The string must be read between the two lists, in the order written, or the second list
    // would read from the wrong place.
    EXPECT_EQ(ar.ReadString(), "between");
    readSecond.Serialize(ar);
    EXPECT_EQ(Names(readFirst), QStringList({"a"}));
    EXPECT_EQ(Names(readSecond), QStringList({"b", "c"}));
    EXPECT_TRUE(readSecond.GetTail()->template IsKindOf<CSystemSymbol>());
}

TYPED_TEST(ObjectListTest, ReadingAppendsToTheElementsHeld) {
    TypeParam stored;
    stored.AddTail(Symbol("new"));
    const QByteArray bytes = Stored([&](CArchive& ar) { stored.Serialize(ar); });
    TypeParam list;
    list.AddTail(Symbol("old"));
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    // Serialize on load leaves old in place and adds the stored element after it.
    list.Serialize(ar);
    EXPECT_EQ(Names(list), QStringList({"old", "new"}));
}

// Positions b and d keep pointing at their elements through every move. Trace: a b c d e; b to the
// tail gives a c d e b; the range from begin to d moves a c, giving d e b a c; the range from
// after d up to the tail c moves e b a, giving d c e b a.
TYPED_TEST(ObjectListTest, MovesElementsToTheTailKeepingPositions) {
    TypeParam list;
    for (const char* name : {"a", "b", "c", "d", "e"})
        list.AddTail(Symbol(name));
    auto b = list.FindIndex(1);
    auto d = list.FindIndex(3);
    list.MoveToTail(b);
    EXPECT_EQ(Names(list), QStringList({"a", "c", "d", "e", "b"}));
    EXPECT_EQ(*std::prev(list.end()), *b);
    list.MoveToTail(list.Find(list.GetTail()));
    EXPECT_EQ(Names(list), QStringList({"a", "c", "d", "e", "b"})) << "the tail stays where it is";

    list.MoveToTail(list.begin(), d);
    EXPECT_EQ(Names(list), QStringList({"d", "e", "b", "a", "c"}));
    list.MoveToTail(d, list.end());
    list.MoveToTail(d, d);
    EXPECT_EQ(Names(list), QStringList({"d", "e", "b", "a", "c"})) << "a range to the end or an empty one";
    list.MoveToTail(std::next(d), list.Find(list.GetTail()));
    EXPECT_EQ(Names(list), QStringList({"d", "c", "e", "b", "a"}));
    EXPECT_EQ(list.GetHead()->name, "d");
    EXPECT_EQ(list.GetTail()->name, "a");

    TypeParam other;
    other.AddTail(Symbol("x"));
    // This overload takes the element at the position from another list; other is left empty, with
    // begin equal to end.
    list.MoveToTail(other, other.begin());
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(other.begin(), other.end());
    EXPECT_EQ(Names(list), QStringList({"d", "c", "e", "b", "a", "x"}));
    EXPECT_EQ(list.GetCount(), 6);
    QStringList backwards;
    // Walking back from end checks that the links still hold in both directions after the moves.
    for (auto at = list.end(); at != list.begin();)
        backwards << (*--at)->name;
    EXPECT_EQ(backwards, QStringList({"x", "a", "b", "e", "c", "d"}));
}

// Ownership passes with a move; the sanitized run reports a leak or a double delete.
TYPED_TEST(ObjectListTest, MovesWholeAndDeletesItsElements) {
    // The move assignment deletes the element named replaced, and the list takes over a and b.
    TypeParam source;
    CSymbolNode* a = source.AddTail(Symbol("a"));
    source.AddTail(Symbol("b"));
    TypeParam target;
    target.AddTail(Symbol("replaced"));
    target = std::move(source);
    EXPECT_EQ(target.GetHead(), a);
    EXPECT_EQ(Names(target), QStringList({"a", "b"}));
    TypeParam moved(std::move(target));
    moved.AddHead(Symbol("0"));
    EXPECT_EQ(Names(moved), QStringList({"0", "a", "b"}));
    EXPECT_EQ(moved.GetCount(), 3);
}

// The vector is checked to store exactly the bytes the list stores.
TEST(ObjectVectorTest, StoresAsAnObjectListAndReadsBackWithoutRepeatsOrNulls) {
    CObjectList<CSymbolNode> list;
    CObjectVector<CSymbolNode, 2> vector;
    for (const char* name : {"a", "b", "c"}) {
        list.AddTail(Symbol(name));
        vector.AddTail(Symbol(name));
    }
    list.AddTail(std::make_unique<CSystemSymbol>("d", 4, 1));
    vector.AddTail(std::make_unique<CSystemSymbol>("d", 4, 1));
    const QByteArray bytes = Stored([&](CArchive& ar) { vector.Serialize(ar); });
    EXPECT_EQ(bytes.toHex(' '), Stored([&](CArchive& ar) { list.Serialize(ar); }).toHex(' '));

    CSymbolNode x0(QStringLiteral("X0"), 1);
    // Three entries with a null and a repeat of x0: reading adds X0 once and skips the other two.
    const QByteArray withRepeats = Stored([&](CArchive& ar) {
        ar.WriteCount(3);
        ar.WriteObject(&x0);
        ar.WriteObject(nullptr);
        ar.WriteObject(&x0);
    });
    // Both streams are read into one vector that already holds old, giving old, a, b, c, d, X0.
    CObjectVector<CSymbolNode, 2> read;
    read.AddTail(Symbol("old"));
    for (const QByteArray& stored : {bytes, withRepeats}) {
        CMemFile file(stored);
        CArchive ar(file, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(Names(read), QStringList({"old", "a", "b", "c", "d", "X0"}));
    // Index 4 is d, which is read back as its derived class.
    EXPECT_TRUE(read.GetAt(4)->IsKindOf<CSystemSymbol>());
    EXPECT_EQ(read.GetHead()->name, "old");
    EXPECT_EQ(read.GetTail()->name, "X0");
    EXPECT_EQ(read.GetAt(6), nullptr);
    EXPECT_EQ(read.GetAt(-1), nullptr);
}

// Ownership passes with a move and ends with RemoveAll; the sanitized run reports a leak or a double delete.
TEST(ObjectVectorTest, MovesAndDeletesItsElements) {
    CObjectVector<CSymbolNode, 2> source;
    CSymbolNode* a = source.AddTail(Symbol("a"));
    source.AddTail(Symbol("b"));
    source.AddTail(Symbol("c"));
    CObjectVector<CSymbolNode, 2> target;
    target.AddTail(Symbol("replaced"));
    target = std::move(source);
    // Unlike the typed suite, the vector states that the moved-from source is empty.
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(target.GetHead(), a);
    EXPECT_EQ(Names(target), QStringList({"a", "b", "c"}));
    CObjectVector<CSymbolNode, 2> moved(std::move(target));
    EXPECT_EQ(Names(moved), QStringList({"a", "b", "c"}));
    // After RemoveAll the vector takes new elements as usual.
    moved.RemoveAll();
    EXPECT_TRUE(moved.IsEmpty());
    moved.AddTail(Symbol("again"));
    EXPECT_EQ(Names(moved), QStringList({"again"}));
}
