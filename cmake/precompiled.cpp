// The precompiled headers' own library compiles nothing else: its targets
// exist only to build the headers that the layers, tools and benchmarks reuse.
