// A program whose version resource lists no translation (NoTranslationVersion.rc):
// the version tests read it. It does nothing.
int main()
{
    return 0;
}
