// Mozilla User Preferences

user_pref("browser.cache.disk.parent_directory", "R:\\Firefox");
user_pref("browser.startup.page", 3);
