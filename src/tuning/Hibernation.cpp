/*
 * Hibernation state is read from the session's hibernate permission and switched by running
 * PowerCfg with "-h on" or "-h off".
 */
#include "tuning/Hibernation.h"

#include "platform/Machine.h"
#include "system/ProgramRunner.h"

bool IsHibernationOn() { return platform::TheMachine().session().IsPwrHibernateAllowed(); }

void SetHibernate(bool on) { RunProgram(u"PowerCfg", on ? u"-h on" : u"-h off", true); }
