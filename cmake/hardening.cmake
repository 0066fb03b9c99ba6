# Hardening and sanitizer flags for every target; filled in with the hardening work.
