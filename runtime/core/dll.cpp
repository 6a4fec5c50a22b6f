// The core library's load-time entry and library register.
