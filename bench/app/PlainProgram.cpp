// The plain C++ program that the runs of quillet are measured against: it starts, prints a line
// and ends, as `quillet --version` does, linked with the C++ library alone.
#include <cstdio>

int main() {
  std::puts("plain 1.0");
  return 0;
}
