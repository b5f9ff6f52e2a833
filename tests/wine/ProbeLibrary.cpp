// A DLL with no purpose but being found or not: the start-up test looks for
// it by name beside the program and plants a copy of it in the current folder
// to see whether the search path looks there.
extern "C" __declspec(dllexport) int ProbeLibraryAnswer() { return 42; }
