// A program that crashes on purpose: under Wine it must end at once with a failing status, so that a crash in
// any test fails the run instead of waiting on a crash dialog or passing as success.
int main()
{
    volatile int *nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
