# -DKESTREL_SANITIZE=ON: AddressSanitizer and UndefinedBehaviorSanitizer in
# every target; undefined behaviour aborts, so the test that meets it fails.
option(KESTREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KESTREL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # For the tests and the programs they start.
    set(KESTREL_SANITIZE_ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
endif()

# -DKESTREL_FUZZ=ON (with clang): the same, plus libFuzzer's coverage, for tests/fuzz.
option(KESTREL_FUZZ "Build the libFuzzer target tests/fuzz (needs clang)" OFF)
if(KESTREL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
