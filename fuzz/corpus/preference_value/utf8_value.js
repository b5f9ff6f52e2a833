user_pref("browser.cache.disk.parent_directory", "D:\\Caché\\Fx");
