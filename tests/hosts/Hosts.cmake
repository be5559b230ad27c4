# The host programs of the suite, one folder each below tests/hosts. A new host is
# its folder (its sources, its CMakeLists.txt and drive.txt, the steps that
# HostDriver runs on it) and its name here.
set(ORVALE_HOST_PROGRAMS
    Converter
    Threads
    Organizer
    Chat
)
