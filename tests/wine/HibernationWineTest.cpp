// The session adapter looks IsPwrHibernateAllowed up in the system folder's
// power-profile library at run time instead of importing it; it must answer
// as a program that imports the function does. Wine 8 answers yes, so a
// lookup that found nothing would show here.
#include "platform/win32/NativeWindows.h"

#include <powrprof.h>

#include <gtest/gtest.h>

#include "platform/win32/Win32Session.h"

namespace {

TEST(HibernationUnderWine, TheSessionAnswersAsTheImportedFunctionDoes) {
  EXPECT_EQ(win32::Win32Session().IsPwrHibernateAllowed(), ::IsPwrHibernateAllowed() != FALSE);
}

}  // namespace
