// A won run shared as a link: the record of the run (the game's export) with its body deflated by
// the browser (zlib, so the file's compression byte says 1), base64url in the link's fragment:
// #replay=... Opening such a link writes the record back as a file and plays it (--replay); a
// damaged one says so and plays nothing.
(function () {
  var prefix = '#replay=';
  var file = '/tmp/shared-run.ddr';
  // "DDRP", format 1; then the body's compression (0 none, 1 zlib).
  var preamble = [0x44, 0x44, 0x52, 0x50, 1];
  // The game reads replay files up to 16 MiB: a link may not inflate to more.
  var largestRecord = 16 << 20;

  function join(parts, length) {
    var bytes = new Uint8Array(length);
    var at = 0;
    parts.forEach(function (part) {
      bytes.set(part, at);
      at += part.length;
    });
    return bytes;
  }

  // `bytes` through a (de)compression stream, stopping beyond `limit` bytes.
  function transform(bytes, stream, limit) {
    var reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    var parts = [];
    var length = 0;
    var pump = function () {
      return reader.read().then(function (step) {
        if (step.done) return join(parts, length);
        length += step.value.length;
        if (length > limit) {
          reader.cancel();
          throw new Error('it holds more than ' + limit + ' bytes');
        }
        parts.push(step.value);
        return pump();
      });
    };
    return pump();
  }

  function isRecord(bytes) {
    return bytes.length > preamble.length && preamble.every(function (b, i) { return bytes[i] === b; });
  }

  function toBase64Url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]+$/.test(text)) throw new Error('it is not base64url');
    var binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The page's record (body as it is) with its body deflated.
  function pack(record) {
    if (record[5] !== 0) return Promise.resolve(record);
    return transform(record.subarray(6), new CompressionStream('deflate'), largestRecord).then(function (body) {
      var packed = join([record.subarray(0, 6), body], 6 + body.length);
      packed[5] = 1;
      return packed;
    });
  }

  // The record of a link's fragment, with its body inflated as the page's game reads it.
  function unpack(fragment) {
    return Promise.resolve().then(function () {
      var packed = fromBase64Url(fragment);
      if (!isRecord(packed)) throw new Error('it is not a record of a run');
      if (packed[5] === 0) return packed;
      if (packed[5] !== 1) throw new Error('it uses an unknown compression');
      return transform(packed.subarray(6), new DecompressionStream('deflate'), largestRecord - 6).then(function (body) {
        var record = join([packed.subarray(0, 6), body], 6 + body.length);
        record[5] = 0;
        return record;
      });
    });
  }

  if (location.hash.indexOf(prefix) === 0) {
    // Read at once, while the game loads; the game starts on it once both are done.
    var shared = unpack(location.hash.slice(prefix.length)).then(function (record) {
      return { record: record };
    }, function (error) {
      return { error: error };
    });
    Module.arguments = (Module.arguments || []).concat(['--replay', file]);
    Module.preRun = (Module.preRun || []).concat(function () {
      addRunDependency('shared run');
      shared.then(function (read) {
        if (read.record) {
          FS.writeFile(file, read.record);
          removeRunDependency('shared run');
          return;
        }
        console.warn('digdance: the shared run cannot be played (' + read.error.message + ')');
        Module.problem('This link to a shared run is damaged or cut short, so there is nothing to play. Ask for the link again.');
      });
    });
    return;
  }

  // The share control shows while a won level can be shared, and the link it shows goes with it.
  var button = document.getElementById('share');
  var field = document.getElementById('share-link');
  var afterFrame = Module.postMainLoop;
  Module.postMainLoop = function () {
    if (afterFrame) afterFrame();
    button.hidden = !Module._PageRunShareable();
    if (button.hidden) field.hidden = true;
  };

  // Pages over plain http have no clipboard (nor a share sheet).
  function copy(link) {
    var written = navigator.clipboard ? navigator.clipboard.writeText(link) : Promise.reject(new Error('no clipboard'));
    return written.then(function () {
      Module.notice('Link to this run copied');
    }, function () {
      // No clipboard here: the link is shown, selected, for the player to copy.
      field.value = link;
      field.hidden = false;
      field.select();
    });
  }

  button.addEventListener('click', function () {
    var size = Module._PageRunRecord();
    if (!size) return;
    var start = Module._PageRunRecordBytes();
    pack(HEAPU8.slice(start, start + size)).then(function (packed) {
      var link = location.origin + location.pathname + prefix + toBase64Url(packed);
      Module.sharedRunLink = link;
      if (!navigator.share) return copy(link);
      return navigator.share({ title: 'Dig Dance', text: 'Watch my run of Dig Dance', url: link }).catch(function (error) {
        if (error.name !== 'AbortError') return copy(link);
      });
    }).catch(function (error) {
      console.warn('digdance: the run could not be shared (' + error + ')');
      Module.notice('This run could not be shared');
    });
  });
})();
