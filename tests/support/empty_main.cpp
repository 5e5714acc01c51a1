// Linked with one engine library, whole, to show that it needs nothing above it.
int main() { return 0; }
