// The game executable. The frame loop and backends arrive with the engine kernel.
#include <cstdio>

int main() {
  std::puts("vordan: engine kernel not built yet");
  return 0;
}
