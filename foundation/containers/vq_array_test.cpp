/*
 * Two kinds of exception are kept apart here: CVQArrayException from the optional index check, and
 * the library's CInvalidArgException from element access and removal. Check catches the first kind
 * and copies its values out, so a table of cases can compare them. The last test follows the
 * contents of one array through growing, inserting and removing.
 */
#include "foundation/containers/vq_array.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// code starts at -1 because a real refusal carries 0.
struct Refused {
  bool thrown = false;
  LONG code = -1, index = 0, size = 0;
};

Refused Check(CVQArray<int>& array, LONG index) {
  Refused r;
  try {
    array.VerificaIndice(index);
  } catch (CVQArrayException* e) {
    // CVQArrayException is not a CException and has no Delete, so a plain delete through
    // unique_ptr frees it.
    std::unique_ptr<CVQArrayException> owned(e);
    r = {true, e->GetCodigo(), e->GetIndice(), e->GetTamanho()};
  }
  return r;
}

TEST(CVQArray, IndexCheckRefusesOnlyOutsideTheArrayAndOnlyWhenOn) {
  // With size 3 the accepted indices are 0..2; with size 0 even index 0 is refused. With the check
  // off nothing throws.
  struct Case {
    bool check;
    LONG size, index;
    bool throws;
  } cases[] = {
      {true, 3, -1, true},  {true, 3, 3, true},   {true, 3, 2, false}, {true, 3, 0, false},
      {true, 0, 0, true},   {true, 0, -1, true},  {false, 3, 3, false}, {false, 3, -1, false},
      {false, 0, 0, false}, {true, 3, 1000, true},
  };
  for (const Case& c : cases) {
    CVQArray<int> array(c.check);
    EXPECT_EQ(array.GetVerificaIndice(), c.check);
    array.SetSize(c.size);
    Refused r = Check(array, c.index);
    EXPECT_EQ(r.thrown, c.throws) << "check " << c.check << " size " << c.size << " index " << c.index;
    if (r.thrown) {
      EXPECT_EQ(r.code, 0);
      EXPECT_EQ(r.index, c.index);
      EXPECT_EQ(r.size, c.size);
    }
  }
}

TEST(CVQArray, ElementAccessOutsideTheArrayThrowsTheLibraryException) {
  CVQArray<int> array;  // check off
  EXPECT_EQ(array.Add(7), 0);
  EXPECT_EQ(array.Add(8), 1);
  EXPECT_EQ(array[1], 8);
  // The nearest indices outside a two-element array, one on each side.
  for (LONG bad : {-1, 2}) {
    bool thrown = false;
    try {
      (void)array.GetAt(bad);
    } catch (CException* e) {
      thrown = dynamic_cast<CInvalidArgException*>(e) != nullptr;
      e->Delete();
    }
    EXPECT_TRUE(thrown) << bad;
  }
  bool thrown = false;
  try {
    // Index 1 exists, but two elements from there pass the end (1 > 2 - 2). The removal is refused
    // whole, so the size stays 2.
    array.RemoveAt(1, 2);
  } catch (CException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(array.GetSize(), 2);
}

TEST(CVQArray, GrowsInsertsAndRemovesAsTheLibraryArray) {
  CVQArray<int> array(true);
  // Setting index 3 of an empty array makes four elements; the skipped ones are value-initialised,
  // 0 for int.
  array.SetAtGrow(3, 9);
  EXPECT_EQ(array.GetSize(), 4);
  EXPECT_EQ(array[0], 0);
  // 0 0 0 9 becomes 0 5 5 0 0 9.
  array.InsertAt(1, 5, 2);
  EXPECT_EQ(array.GetSize(), 6);
  EXPECT_EQ(array[1], 5);
  EXPECT_EQ(array[2], 5);
  EXPECT_EQ(array[5], 9);
  // Dropping 0 5 5 leaves 0 0 9.
  array.RemoveAt(0, 3);
  EXPECT_EQ(array.GetSize(), 3);
  EXPECT_EQ(array.GetUpperBound(), 2);
  EXPECT_EQ(array[2], 9);
  array.RemoveAll();
  EXPECT_TRUE(array.IsEmpty());
  EXPECT_EQ(array.GetData(), nullptr);
}

}  // namespace
