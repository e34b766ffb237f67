/* Preloaded into the sanitizer test runs only. The GL and sound drivers that
   SDL and OpenAL load are unloaded again at exit, before the leak checker
   looks; it then reports what the drivers still held as lost. Never
   unloading a library leaves only our own leaks to report. */
int dlclose(void* library)
{
    (void)library;
    return 0;
}
