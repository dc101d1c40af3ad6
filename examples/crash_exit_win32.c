/* The Windows example host exits with 70 on a crash instead of leaving it to a debugger. */
#include <windows.h>

static LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
  (void)info;
  ExitProcess(70);
  return EXCEPTION_EXECUTE_HANDLER;
}

/* Runs before main through the C runtime's constructor list. */
__attribute__((constructor)) static void InstallCrashExit(void) {
  SetUnhandledExceptionFilter(OnCrash);
}
