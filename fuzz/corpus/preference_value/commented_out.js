// user_pref("browser.cache.disk.parent_directory", "C:\\Old");
/* user_pref("browser.cache.disk.parent_directory", "C:\\Older"); */
user_pref("browser.cache.disk.parent_directory", "R:\\New");
