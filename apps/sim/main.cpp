#include <cstdio>

int main() {
  std::puts("railguard-sim: not yet");
  return 0;
}
