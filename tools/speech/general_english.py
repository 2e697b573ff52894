"""Everyday English for the maths model's background: the most common words of
the general US English language model that Debian's pocketsphinx-en-us ships
(en-us.lm.bin, read through libsphinxbase), and sentences sampled from its
bigram probabilities restricted to a vocabulary, so that words and word pairs
the maths templates never produce still get a little probability.

The library's ARPA writer fails on this model, and its n-gram iterators are not
exported, so the model is only asked for scores: a unigram per word, a bigram
per pair of the vocabulary that a sampled sentence reaches.
"""

import ctypes
import math

GENERAL_MODEL = "/usr/share/pocketsphinx/model/en-us/en-us.lm.bin"


class GeneralModel:
    def __init__(self, path=GENERAL_MODEL):
        lib = ctypes.CDLL("libsphinxbase.so.3")
        lib.logmath_init.restype = ctypes.c_void_p
        lib.logmath_init.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int]
        lib.ngram_model_read.restype = ctypes.c_void_p
        lib.ngram_model_read.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_void_p]
        lib.ngram_wid.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        lib.ngram_word.restype = ctypes.c_char_p
        lib.ngram_word.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.ngram_model_get_counts.restype = ctypes.POINTER(ctypes.c_uint32)
        lib.ngram_model_get_counts.argtypes = [ctypes.c_void_p]
        lib.ngram_unknown_wid.argtypes = [ctypes.c_void_p]
        lib.ngram_ng_score.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.POINTER(ctypes.c_int32), ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int32)]
        lib.ngram_bg_score.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_int32)]
        # Scores come back as logarithms in base 1.0001.
        self.lib = lib
        self.logmath = lib.logmath_init(1.0001, 0, 0)
        self.model = lib.ngram_model_read(None, path.encode(), 0, self.logmath)
        if not self.model:
            raise RuntimeError(f"cannot read the general language model {path}")
        self.used = ctypes.c_int32()
        self.unknown = lib.ngram_unknown_wid(self.model)
        self.base = math.log(1.0001)

    def _probability(self, score):
        return math.exp(score * self.base)

    def word_id(self, word):
        wid = self.lib.ngram_wid(self.model, word.encode())
        return None if wid == self.unknown else wid

    def most_common(self, count, accept):
        """The `count` most probable words that `accept` takes, most probable first."""
        size = self.lib.ngram_model_get_counts(self.model)[0]
        scored = []
        for wid in range(size):
            word = self.lib.ngram_word(self.model, wid)
            if word is None:
                continue
            word = word.decode("latin-1")
            if not accept(word):
                continue
            scored.append((self.lib.ngram_ng_score(self.model, wid, None, 0, ctypes.byref(self.used)), word))
        scored.sort(key=lambda item: (-item[0], item[1]))
        return [word for _, word in scored[:count]]

    def bigram(self, word_id, history_id):
        return self._probability(self.lib.ngram_bg_score(self.model, word_id, history_id, ctypes.byref(self.used)))


def sample_sentences(model, vocabulary, count, r, max_words=16):
    """`count` sentences drawn word by word from the model's bigram probabilities,
    renormalised over `vocabulary` and the sentence end."""
    words = sorted(vocabulary)
    ids = [model.word_id(w) for w in words]
    keep = [i for i, wid in enumerate(ids) if wid is not None]
    words = [words[i] for i in keep]
    ids = [ids[i] for i in keep]
    end = model.word_id("</s>")
    choices = words + ["</s>"]
    choice_ids = ids + [end]
    tables = {}

    def next_word(history):
        table = tables.get(history)
        if table is None:
            history_id = model.word_id(history)
            weights = [model.bigram(wid, history_id) for wid in choice_ids]
            total, cumulative = 0.0, []
            for weight in weights:
                total += weight
                cumulative.append(total)
            table = tables[history] = cumulative
        return r.choices(choices, cum_weights=table)[0]

    sentences = []
    while len(sentences) < count:
        history, sentence = "<s>", []
        while len(sentence) < max_words:
            word = next_word(history)
            if word == "</s>":
                break
            sentence.append(word)
            history = word
        if len(sentence) >= 2:
            sentences.append(" ".join(sentence))
    return sentences
