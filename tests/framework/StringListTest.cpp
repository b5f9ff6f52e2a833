/*
 * Checks that TStringList keeps insertion order and duplicates, that IndexOf finds the first
 * case-sensitive match or gives -1, that reads outside 0..Count()-1 throw AssertionFailure, and
 * that Clear empties the list.
 */
#include <gtest/gtest.h>

#include "framework/StringList.h"
#include "platform/Assert.h"

namespace {

TEST(StringList, KeepsOrderFindsTheFirstEqualEntryAndRefusesBadIndexes) {
  TStringList list;
  list.Add(u"C:");
  list.Add(u"D:");
  list.Add(u"C:");
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Strings(1), u"D:");
  EXPECT_EQ(list.IndexOf(u"C:"), 0);
  EXPECT_EQ(list.IndexOf(u"c:"), -1);
  EXPECT_THROW(list.Strings(3), AssertionFailure);
  EXPECT_THROW(list.Strings(-1), AssertionFailure);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
