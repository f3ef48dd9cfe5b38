/* The hand-over bench's baseline: a program that starts and ends, linked
   with nothing but the C library. */
int main(void) { return 0; }
