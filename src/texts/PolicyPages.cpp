/*
 * Holds the privacy policy as compile-time text in three languages and turns its pages on the
 * panel. PrivacyPolicy picks the title and pages for a language; SetPolicy stores them and goes to
 * the first page. The page methods move page_ only within the stored pages and then call Show,
 * which writes the heading, body and page number and sets both buttons from that same index. Until
 * a policy is set there are no pages, and paging changes nothing on the panel.
 */
#include "texts/PolicyPages.h"

#include <array>
#include <string>

namespace checkers {
namespace {

// What the game keeps and where, its ads, what the consent answer changes and how to change it, and
// the links it opens. The buttons are named as the menu names them in the same language.
constexpr std::array kEnglish{
    PolicyPage{"What the game keeps",
               "The game keeps a few numbers on this device: the rules and players you chose, the sound "
               "switch, your coins, the themes you have unlocked, your answer to the consent question and "
               "whether you have been asked to rate the game. They stay on this device only: the game has no "
               "account, collects no personal data and sends none of this anywhere. On a computer they are "
               "kept in a file in your user folder, beside a log of the game's own messages, which never "
               "leaves it either."},
    PolicyPage{"Ads",
               "The ads in this game are the game's own house ads: a banner, a card between matches and "
               "short videos that earn coins. They only advertise this game's themes and levels, are built "
               "into the app and load nothing from the internet. No ad network sees you, and nothing about "
               "you or your device is sent anywhere."},
    PolicyPage{"Your consent",
               "At its first start the game asks whether its ads may be personalised. Your answer is kept "
               "on this device and goes with every ad request the game makes: \"Yes, I Agree\" allows "
               "personalised ads, \"No, Thank You\" asks for ads that are not. As the game's own ads use "
               "nothing about you, you see the same ads either way."},
    PolicyPage{"Changing your answer",
               "If you answer no, the question comes back at the next start. You can change your answer "
               "at any time: open the settings (the gear at the top of the menu) and tap \"Update "
               "Consent\"."},
    PolicyPage{"Links",
               "More Games and the rating prompt open the game's page, and only when you tap them: in your "
               "app store on a phone, in your browser on a computer. What the store or the site does is "
               "covered by its own policy."},
};

// The array's length is deduced from its entries, so the compiler does not check that the
// languages have the same number of pages. The pages follow the English order, topic by topic.
// Neighbouring string pieces are joined with nothing between them, so each piece that ends between
// two words carries its own trailing space. A change in what the game stores, or in its ads or
// consent question, has to be carried into all three texts.
constexpr std::array kSpanish{
    PolicyPage{"Lo que guarda el juego",
               "El juego guarda unos pocos números en este dispositivo: las reglas y los jugadores que "
               "elegiste, el interruptor de sonido, tus monedas, los temas que desbloqueaste, tu respuesta "
               "a la pregunta de consentimiento y si ya se te pidió valorar el juego. Se quedan solo en "
               "este dispositivo: el juego no tiene cuentas, no recoge datos personales y no envía nada de "
               "esto a ninguna parte. En una computadora están en un archivo de tu carpeta de usuario, junto "
               "a un registro de los mensajes del propio juego, que tampoco sale de ella."},
    PolicyPage{"Anuncios",
               "Los anuncios de este juego son anuncios propios: un banner, una tarjeta entre partidas y "
               "vídeos cortos que dan monedas. Solo anuncian los temas y niveles de este juego, vienen "
               "dentro de la aplicación y no cargan nada de internet. Ninguna red publicitaria te ve, y no "
               "se envía a ninguna parte nada sobre ti o tu dispositivo."},
    PolicyPage{"Tu consentimiento",
               "En su primer inicio el juego pregunta si sus anuncios pueden ser personalizados. Tu "
               "respuesta se guarda en este dispositivo y acompaña a cada solicitud de anuncio del juego: "
               "«Sí, estoy de acuerdo» permite anuncios personalizados y «No, gracias» pide anuncios que "
               "no lo sean. Como los anuncios propios del juego no usan nada sobre ti, verás los mismos "
               "anuncios en ambos casos."},
    PolicyPage{"Cambiar tu respuesta",
               "Si respondes que no, la pregunta vuelve en el siguiente inicio. Puedes cambiar tu "
               "respuesta cuando quieras: abre los ajustes (el engranaje arriba en el menú) y toca "
               "«Actualizar consentimiento»."},
    PolicyPage{"Enlaces",
               "Más juegos y la invitación a valorar el juego abren la página del juego, y solo cuando "
               "los tocas: en tu tienda de aplicaciones en un teléfono, en tu navegador en una "
               "computadora. Lo que hagan la tienda o el sitio lo cubre su propia política."},
};

// A page added to one language only would still compile: its readers would see "1 / 6" where the
// others see "1 / 5".
constexpr std::array kPortuguese{
    PolicyPage{"O que o jogo guarda",
               "O jogo guarda alguns números neste aparelho: as regras e os jogadores que você escolheu, o "
               "botão de som, suas moedas, os temas que você desbloqueou, sua resposta à pergunta de "
               "consentimento e se já foi pedido que você avaliasse o jogo. Eles ficam só neste aparelho: "
               "o jogo não tem contas, não coleta dados pessoais e não envia nada disso para lugar nenhum. "
               "Num computador, ficam num arquivo da sua pasta de usuário, ao lado de um registro das "
               "mensagens do próprio jogo, que também não sai dela."},
    PolicyPage{"Anúncios",
               "Os anúncios deste jogo são anúncios próprios: um banner, um cartão entre as partidas e "
               "vídeos curtos que dão moedas. Eles anunciam só os temas e níveis deste jogo, vêm dentro do "
               "aplicativo e não carregam nada da internet. Nenhuma rede de anúncios vê você, e nada sobre "
               "você ou seu aparelho é enviado para lugar nenhum."},
    PolicyPage{"Seu consentimento",
               "Na primeira vez que abre, o jogo pergunta se os anúncios podem ser personalizados. Sua "
               "resposta fica guardada neste aparelho e acompanha cada pedido de anúncio do jogo: «Sim, eu "
               "concordo» permite anúncios personalizados e «Não, obrigado» pede anúncios que não sejam. "
               "Como os anúncios próprios do jogo não usam nada sobre você, você vê os mesmos anúncios nos "
               "dois casos."},
    PolicyPage{"Mudar sua resposta",
               "Se você responder não, a pergunta volta na próxima vez que o jogo abrir. Você pode mudar "
               "sua resposta quando quiser: abra as configurações (a engrenagem no alto do menu) e toque em "
               "«Atualizar consentimento»."},
    PolicyPage{"Links",
               "Mais jogos e o convite para avaliar o jogo abrem a página do jogo, e só quando você os toca: "
               "na sua loja de aplicativos num celular, no seu navegador num computador. O que a loja ou o "
               "site faz é coberto pela política deles."},
};

}  // namespace

// The result holds only views, of string literals and of the constant arrays above. Both last for
// the whole run, so it can be kept and copied freely.
PolicyText PrivacyPolicy(Language language) {
    switch (language) {
        case Language::Spanish:
            return {"Política de privacidad", kSpanish};
        case Language::Portuguese:
            return {"Política de privacidade", kPortuguese};
        // English leaves the switch and shares the final return with any value outside the
        // enumeration. With no default label, a compiler can warn when a new language has no case.
        case Language::English:
            break;
    }
    return {"Privacy Policy", kEnglish};
}

// Copies the views and not the text, so the characters and the page array behind the policy must
// outlive this component's use of them; those from PrivacyPolicy do.
void PolicyPages::SetPolicy(const PolicyText& policy) {
    // Must come before FirstPage, since Show reads the stored policy.
    policy_ = policy;
    // The title is the same on all pages, so it is written once here and Show leaves it alone.
    SetText(title, std::string(policy.title));
    // Going back to page 0 also keeps the index valid when the new policy is shorter: index 4 of
    // five pages would lie past the end of a policy of three.
    FirstPage();
}

// Stops at the last page by its own check, whatever the state of the button: with five pages and
// page_ at 4, 5 < 5 fails and nothing is redrawn. With no policy, 1 < 0 fails as well.
void PolicyPages::NextPage() {
    if (page_ + 1 < static_cast<int>(policy_.pages.size())) {
        ++page_;
        Show();
    }
}

void PolicyPages::PreviousPage() {
    if (page_ > 0) {
        --page_;
        Show();
    }
}

// Redraws even when page_ is already 0, because SetPolicy relies on it to put the new language's
// text on the panel.
void PolicyPages::FirstPage() {
    page_ = 0;
    Show();
}

// Takes page_ as already in range, which the methods above ensure; indexing a span is not required
// to check it.
void PolicyPages::Show() {
    const int count = static_cast<int>(policy_.pages.size());
    // An empty policy has no page 0 to read; the labels and buttons stay as they were.
    if (count == 0)
        return;
    const PolicyPage& shown = policy_.pages[static_cast<std::size_t>(page_)];
    SetText(heading, std::string(shown.heading));
    SetText(body, std::string(shown.body));
    // page_ counts from 0 and the reader from 1, so page_ 4 of five pages shows "5 / 5".
    SetText(pageNumber, std::to_string(page_ + 1) + " / " + std::to_string(count));
    // A button the layout did not provide is skipped, as SetText does with a label.
    if (Button* b = previous.get())
        b->interactable = page_ > 0;
    // The same test as in NextPage, so the button is usable just when a press would turn the page.
    // A policy of one page turns both buttons off: 0 > 0 and 1 < 1 both fail.
    if (Button* b = next.get())
        b->interactable = page_ + 1 < count;
}

}  // namespace checkers
