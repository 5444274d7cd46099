#include "platform/world.h"
int main() { engine::World w; return 0; }
