// The page's side of the game, run before the game's own start:
// - the command line from the query string: ?script=tests/web/F.skv&seed=3&autoplay=1 is
//   --script tests/web/F.skv --seed 3 --autoplay; ?args=... adds words as they stand;
//   ?script-url=U fetches a scenario from the page's own server first;
// - saves in the browser's storage (IndexedDB): mounted at the data folder before the game
//   starts, copied back shortly after each change and when the page is hidden or left.
(function () {
  'use strict';
  var query = new URLSearchParams(window.location.search);
  var flags = {'demo': 1, 'memory-store': 1, 'quiet': 1};
  // The page's size, storage and files are the browser's; fullscreen needs a key or a touch.
  var skipped = {'size': 1, 'args': 1, 'script-url': 1, 'data-dir': 1, 'resources': 1,
                 'fullscreen': 1};
  var args = [];
  query.forEach(function (value, key) {
    if (skipped[key]) return;
    var off = value === '0' || value === 'false';
    var on = value === '' || value === '1' || value === 'true';
    if (flags[key]) {
      if (!off) args.push('--' + key);
    } else if (key === 'autoplay') {
      // ?autoplay=1 plays at the usual skill; ?autoplay=0.6 names one
      if (!off) args.push('--autoplay');
      if (!off && !on) args.push(value);
    } else {
      args.push('--' + key, value);
    }
  });
  var extra = query.get('args');
  if (extra) args = args.concat(extra.split(/\s+/).filter(function (w) { return w; }));
  var scriptUrl = query.get('script-url');
  // Only a path on the page's own server, never another site's.
  if (scriptUrl && (/^[a-z][a-z0-9+.-]*:/i.test(scriptUrl) || scriptUrl.indexOf('//') === 0)) {
    console.warn('script-url must be a path on this server: ' + scriptUrl);
    scriptUrl = null;
  }
  if (scriptUrl) args.push('--script', '/tmp/fetched.skv');
  Module['arguments'] = args;

  var SAVES = '/data';  // XDG_DATA_HOME: the game keeps its folder "skorvell" in it
  var saving = false, again = false, savedStamp = '', lastSync = 0;
  var syncCount = 0, pendingAt = 0;  // which copy to IndexedDB came after the quick copy

  // Names, sizes and change times of every file under the saves folder.
  function stamp(path) {
    var s = '';
    var names;
    try { names = FS.readdir(path); } catch (e) { return ''; }
    names.forEach(function (name) {
      if (name === '.' || name === '..') return;
      var p = path + '/' + name;
      var st = FS.stat(p);
      s += FS.isDir(st.mode) ? p + '/{' + stamp(p) + '}' : p + ':' + st.size + ':' + st.mtime.getTime() + ';';
    });
    return s;
  }

  // Copies the saves folder to IndexedDB when it changed; one copy at a time.
  function save(force) {
    if (saving) { again = true; return; }
    var now = stamp(SAVES);
    if (now === savedStamp && !force) return;
    saving = true;
    lastSync = Date.now();
    var started = ++syncCount;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn('saves: could not store in the browser: ' + err);
      else savedStamp = now;
      // A copy begun after the quick one holds all of it: the quick one must not outlive it,
      // or the next start would lay older files over newer ones.
      if (!err && pendingAt && started >= pendingAt) {
        pendingAt = 0;
        try { localStorage.removeItem(PENDING); } catch (e) {}
      }
      if (again) { again = false; save(false); }
    });
  }

  // A page being left does not finish its IndexedDB copy, so the folder's files also go,
  // at once, to localStorage; the next start lays them over the stored ones and drops them
  // once IndexedDB holds them.
  var PENDING = 'skorvell-saves-pending';
  function files(path, out) {
    var names;
    try { names = FS.readdir(path); } catch (e) { return out; }
    names.forEach(function (name) {
      if (name === '.' || name === '..') return;
      var p = path + '/' + name;
      if (FS.isDir(FS.stat(p).mode)) files(p, out);
      else out.push(p);
    });
    return out;
  }
  function keepPending() {
    if (stamp(SAVES) === savedStamp) return;
    try {
      var copy = {};
      files(SAVES, []).forEach(function (p) {
        var bytes = FS.readFile(p), text = '';
        for (var i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        copy[p] = btoa(text);
      });
      localStorage.setItem(PENDING, JSON.stringify(copy));
      pendingAt = syncCount + 1;  // the first copy to IndexedDB begun from now on
    } catch (e) {
      console.warn('saves: no quick copy when leaving: ' + e);
    }
  }
  function applyPending() {
    var text;
    try { text = localStorage.getItem(PENDING); } catch (e) { return false; }
    if (!text) return false;
    try {
      var copy = JSON.parse(text);
      Object.keys(copy).forEach(function (p) {
        if (p.indexOf(SAVES + '/') !== 0 || p.indexOf('/../') >= 0) return;
        var raw = atob(copy[p]), bytes = new Uint8Array(raw.length);
        for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
        var dir = p.substring(0, p.lastIndexOf('/'));
        try { FS.mkdirTree(dir); } catch (e) {}
        FS.writeFile(p, bytes);
      });
      return true;
    } catch (e) {
      console.warn('saves: the quick copy could not be read: ' + e);
      try { localStorage.removeItem(PENDING); } catch (e2) {}
      return false;
    }
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    ENV['XDG_DATA_HOME'] = SAVES;
    FS.mkdir(SAVES);
    FS.mount(IDBFS, {}, SAVES);
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('saves: could not read the browser storage: ' + err);
      if (!applyPending()) {
        savedStamp = stamp(SAVES);
        removeRunDependency('saves');
        return;
      }
      FS.syncfs(false, function (err2) {
        if (err2) {
          console.warn('saves: could not store in the browser: ' + err2);
          pendingAt = syncCount + 1;  // the next copy that gets through drops it
        } else {
          try { localStorage.removeItem(PENDING); } catch (e) {}
        }
        savedStamp = stamp(SAVES);
        removeRunDependency('saves');
      });
    });
    if (scriptUrl) {
      addRunDependency('script');
      fetch(scriptUrl).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      }).then(function (text) {
        FS.writeFile('/tmp/fetched.skv', text);
      }).catch(function (e) {
        console.error('script-url ' + scriptUrl + ': ' + e.message);
      }).finally(function () { removeRunDependency('script'); });
    }
  });
  Module['postRun'] = [].concat(Module['postRun'] || []);
  Module['postRun'].push(function () {
    // Store commits are few: a tenth of a second after one the file is on its way to the
    // browser's storage (looking costs a few file stats).
    setInterval(function () { save(false); }, 100);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') { keepPending(); save(false); }
    });
    window.addEventListener('pagehide', function () { keepPending(); save(false); });
  });
})();
