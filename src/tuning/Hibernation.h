// Hibernation, the System page's Hibernate row: whether Windows may
// hibernate, and switching it with PowerCfg, which also removes or makes
// the memory image file.
#pragma once

bool IsHibernationOn();
// Waits for PowerCfg; whether it worked shows only in IsHibernationOn.
void SetHibernate(bool on);
