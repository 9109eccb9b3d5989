#pragma once

// A class whose reset forgets one of its statics, and one whose reset nobody calls.
class Purse {
  public:
    static int coins;
    static int spent;
    static void ResetStatics();
};

class Counter {
  public:
    static int taps;
    static void ResetStatics();
};
