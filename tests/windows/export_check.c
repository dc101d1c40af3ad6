/* Loads ledparam.dll as a host does, resolves every export the public headers declare by
 * its undecorated name and selects a few chips. Exits non-zero on any failure; a crash
 * exits with 70. */
#include <stdio.h>
#include <windows.h>

#include "export_list.h"
#include "ledparam/export.h"

typedef uint32_t (*SelectFn)(uint32_t);

static LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
  (void)info;
  fprintf(stderr, "export_check: crashed\n");
  ExitProcess(70);
  return EXCEPTION_EXECUTE_HANDLER;
}

int main(void) {
  SetUnhandledExceptionFilter(OnCrash);
  HMODULE lib = LoadLibraryA("ledparam.dll");
  if (lib == NULL) {
    fprintf(stderr, "export_check: LoadLibraryA(ledparam.dll) failed: %lu\n", GetLastError());
    return 1;
  }
  int failures = 0, count = 0;
  for (const char* const* name = kExportNames; *name != NULL; ++name, ++count) {
    if (GetProcAddress(lib, *name) == NULL) {
      fprintf(stderr, "export_check: %s does not resolve\n", *name);
      ++failures;
    }
  }
  SelectFn ini = (SelectFn)(void*)GetProcAddress(lib, "iniDLL6619");
  SelectFn unini = (SelectFn)(void*)GetProcAddress(lib, "uniniDLL6619");
  if (ini == NULL || unini == NULL) return 1;
  static const uint32_t ids[] = {4, 20, 23, 24, 37, 2, 99, 34};
  for (size_t i = 0; i < sizeof ids / sizeof ids[0]; ++i) {
    uint32_t status = ini(ids[i]);
    if (status != LP_OK) {
      fprintf(stderr, "export_check: iniDLL6619(%u) = %u\n", (unsigned)ids[i], (unsigned)status);
      ++failures;
    }
    if (unini(ids[i]) != LP_OK) ++failures;
  }
  printf("export_check: %d exports resolved, %d failures\n", count, failures);
  FreeLibrary(lib);
  return failures == 0 ? 0 : 1;
}
